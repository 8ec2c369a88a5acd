#include "content/LessonCatalogue.h"

namespace {

// Home row: each letter three times, then every pair of the vowels and of the consonants,
// one first letter per level.
StringList homeRowLevels() {
    return {
        "KKK AAA MMM EEE LLL İİİ YYY UUU ŞŞŞ ÜÜÜ TTT ",
        " AA AE Aİ AU AÜ  ",
        " EA EE Eİ EU EÜ ",
        "İA İE İİ İU İÜ ",
        " UA UE Uİ UU UÜ ",
        "ÜA ÜE Üİ ÜU ÜÜ ",
        "KK KM KL KY KŞ KT ",
        "MK MM ML MY MŞ MT ",
        "LK LM LL LY LŞ LT ",
        "YK YM YL YY YŞ YT ",
        "ŞK ŞM ŞL ŞY ŞŞ ŞT ",
        "TK TM TL TY TŞ TT",
    };
}

// Top row: nine letters three times each, then every pair of the ten letters.
StringList topRowLevels() {
    return {
        "FFF PPP GGG HHH ĞĞĞ III RRR OOO DDD", "FF FG FĞ FI FO FD FR FN FH FP ",
        "GF GG GĞ GI GO GD GR GN GH GP ",      "ĞF ĞG ĞĞ ĞI ĞO ĞD ĞR ĞN ĞH ĞP",
        "IF IG IĞ II IO ID IR IN IH IP",       "OF OG OĞ OI OO OD OR ON OH OP ",
        "DF DG DĞ DI DO DD DR DN DH DP",       "RF RG RĞ RI RO RD RR RN RH RP ",
        "NF NG NĞ NI NO ND NR NN NH NP",       "HF HG HĞ HI HO HD HR HN HH HP",
        "PF PG PĞ PI PO PD PR PN PH PP",
    };
}

// Bottom row, punctuation keys included.
StringList bottomRowLevels() {
    return {
        "JJJ ,,, ÖÖÖ ... VVV BBB CCC SSS ÇÇÇ ZZZ",
        "J , Ö . V B Ç Z C S Ö Ç V Z . B ",
    };
}

// Six row levels in both cases, a short story one word or phrase at a time, then words in
// irregularly mixed case. Only the row levels are rendered for the Q layout.
StringList caseLevels() {
    return {
        "Aaa Ttt Eee Kkk İii Mmm",
        "Uuu Lll Yyy Şşş Üüü Ttt",
        "Fff Ppp Ggg Hhh Ğğğ",
        "Nnn Iıı Rrr Ooo Ddd",
        "Jjj Ööö Vvv Ccc Ççç",
        "Zzz Sss Bbb",
        "Bir",
        "Sonbahar",
        "Akşamı",
        "Yağmur",
        "Çiseler",
        "İken",
        "Kahvemi",
        "Yudumluyordum",
        "Birden",
        "Kar yağmaya",
        "Başladı",
        "Sokaklar",
        "Bembeyaz",
        "Gelinliğini",
        "Giydi",
        "Sokağa",
        "Çıkıp",
        "Gacır Gucur",
        "Yürümeye",
        "Başladım",
        "Bir Türkü",
        "Tutturup",
        "Burnum",
        "Kızarana",
        "Kadar",
        "Dolaştım",
        "Bir Arkadaşımı",
        "Görüp",
        "Onunla",
        "Kar Topu",
        "Oynadım",
        "AlıŞtıRMA",
        "ZoRLaŞTı",
        "MüBaşİR",
        "BaşKaN",
        "beYaZ",
        "aVuKaT",
        "HaL",
        "DalGa",
        "GeL giT",
        "DoLuNay",
        "SanDALye",
        "maSa",
        "HeliKOPter",
        "KaRıŞıK",
        "BariYeR",
        "ŞekiL",
        "TeLeFoN",
        "TabLet",
        "BilgiSayaR",
        "İyi ÇalıŞMaLaR",
    };
}

StringList digitLevels() {
    return {
        "111 222 333 444 555",
        "666 777 888 999 000",
        "11 00 22 99 33 88 44 77 55 66",
        "123 234 456 567 789 890 901",
        "7721881",
        "1029384",
        "912873465",
    };
}

}  // namespace

const std::vector<std::pair<std::string, StringList>>& builtInCategories() {
    static const std::vector<std::pair<std::string, StringList>> categories = {
        {"orta", homeRowLevels()},      {"ust", topRowLevels()},      {"alt", bottomRowLevels()},
        {"alistirma", practiceWords()}, {"buyukKucuk", caseLevels()}, {"sayilar", digitLevels()},
    };
    return categories;
}

std::string playedText(const std::string& level) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    size_t begin = 0;
    size_t end = level.size();
    while (begin < end && isSpace(level[begin])) ++begin;
    while (end > begin && isSpace(level[end - 1])) --end;
    return level.substr(begin, end - begin);
}
