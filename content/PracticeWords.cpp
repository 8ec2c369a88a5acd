/*
 * Holds the word list behind the "alistirma" category and hands it out by reference.
 * builtInCategories() copies it into its own table on its first call, so the words exist twice in
 * memory, with equal content and order. A word carries no weight of its own: its chance in an even
 * draw is the number of times it stands in the list. Entries are kept as written, and playedText()
 * takes the spaces off their ends before play. The category opens without a level list and its
 * finished levels move straight on, so the words follow one another without a results screen.
 */
#include "content/LessonCatalogue.h"

// Upper-case Turkish words and short phrases for the practice category: everyday nouns,
// legal, administrative and financial terms, places, months and days, first names and
// book titles, using only the 29 letters of the Turkish alphabet, the space and the full
// stop. Words are the same words on both layouts, so these are never rendered for Q.
const StringList& practiceWords() {
    // Filled once, at the first call, and constant from then on. Repeats are meant: "ELMA" stands
    // near the top and again in the last group, so an even draw from n entries picks it with a
    // chance of 2/n, and removing one copy halves that. Removing duplicates or turning this into a
    // set would flatten the weights. "ALMA " is played as "ALMA", while the space inside "SU
    // BİDONU" stays and has to be typed. Letters such as "Ş" and "İ" take two bytes in UTF-8, so
    // "EŞ" has a size() of 3; count units, not bytes.
    static const StringList words = {
        // Home-row letters of the F layout only.
        "AL", "ALMA ", "ELMA", "EL", "EŞ", "İŞ", "AT", "EK", "EKMEK", "KEMİK", "KAŞ", "KUŞ", "AİLE",
        "ÜTÜ", "ŞEKİL", "KİLİT", "ETİKET",
        // Around the house.
        "EV", "KAPI", "PENCERE", "BALKON", "MUTFAK", "BANYO", "SALON", "ODA", "YATAK", "YASTIK",
        "ÇARŞAF", "HALI", "KİLİM", "PERDE", "DOLAP", "SANDALYE", "KOLTUK", "MASA", "LAMBA", "AYNA",
        "HAVLU", "SABUN", "MAKAS", "DÜĞME", "SÜPÜRGE", "KOVA", "ÇATAL", "KAŞIK", "BIÇAK", "TABAK",
        "BARDAK", "FİNCAN", "ÇAYDANLIK", "TENCERE", "TAVA", "ŞİŞE", "KUTU", "SEPET", "ÇANTA",
        "ŞEMSİYE", "ANAHTAR", "MERDİVEN", "ÇATI", "DUVAR", "TAVAN", "BAHÇE", "BUZDOLABI", "FIRIN",
        "OCAK", "ÇEKİÇ",
        // Food and drink.
        "PEYNİR", "ZEYTİN", "BAL", "REÇEL", "YUMURTA", "SÜT", "YOĞURT", "ÇAY", "KAHVE", "ŞEKER",
        "TUZ", "BİBER", "UN", "PİRİNÇ", "MERCİMEK", "FASULYE", "MAKARNA", "ÇORBA", "PİLAV", "KÖFTE",
        "KEBAP", "BÖREK", "BAKLAVA", "LOKUM", "SİMİT", "DOMATES", "PATATES", "SOĞAN", "HAVUÇ",
        "PATLICAN", "KABAK", "ARMUT", "KİRAZ", "ÇİLEK", "KARPUZ", "KAVUN", "ÜZÜM", "İNCİR", "NAR",
        "KAYISI", "MUZ", "PORTAKAL", "LİMON", "CEVİZ", "FINDIK", "BADEM", "KAHVALTI", "TATLI",
        "PASTA", "DONDURMA",
        // Nature and weather.
        "DAĞ", "TEPE", "OVA", "VADİ", "ORMAN", "AĞAÇ", "YAPRAK", "ÇİÇEK", "GÜL", "LALE", "PAPATYA",
        "MENEKŞE", "ÇİM", "TOPRAK", "TAŞ", "KUM", "DENİZ", "GÖL", "NEHİR", "IRMAK", "DERE",
        "ŞELALE", "BULUT", "YAĞMUR", "KAR", "RÜZGAR", "FIRTINA", "GÖKKUŞAĞI", "GÜNEŞ", "AY",
        "YILDIZ", "GÖKYÜZÜ", "ADA", "KÖRFEZ", "ÇÖL", "MAĞARA", "YAYLA", "SAHİL", "DALGA", "KAYA",
        "TOHUM", "KÖK", "DAL",
        // Animals.
        "KEDİ", "KÖPEK", "İNEK", "KOYUN", "KEÇİ", "TAVUK", "HOROZ", "ÖRDEK", "KAZ", "ARI",
        "KARINCA", "KELEBEK", "BALIK", "YUNUS", "KAPLUMBAĞA", "TAVŞAN", "TİLKİ", "KURT", "AYI",
        "ASLAN", "KAPLAN", "FİL", "ZÜRAFA", "MAYMUN", "DEVE", "EŞEK", "KARTAL", "GÜVERCİN",
        "LEYLEK", "BAYKUŞ", "PAPAĞAN", "YILAN", "KURBAĞA",
        // The body.
        "BAŞ", "SAÇ", "GÖZ", "KULAK", "BURUN", "AĞIZ", "DİŞ", "DİL", "BOYUN", "OMUZ", "KOL",
        "PARMAK", "KALP", "BEL", "BACAK", "DİZ", "AYAK", "YÜZ", "ÇENE", "ALIN",
        // Town and travel.
        "SOKAK", "CADDE", "MEYDAN", "KÖPRÜ", "YOL", "OTOBÜS", "TAKSİ", "TREN", "UÇAK", "GEMİ",
        "VAPUR", "BİSİKLET", "MOTOSİKLET", "ARABA", "KAMYON", "METRO", "İSTASYON", "HAVALİMANI",
        "LİMAN", "DURAK", "BİLET", "TRAFİK", "HASTANE", "ECZANE", "OKUL", "KÜTÜPHANE", "MÜZE",
        "SİNEMA", "TİYATRO", "PARK", "ÇARŞI", "BAKKAL", "LOKANTA", "OTEL", "POSTANE", "BANKA",
        "KÖY", "KASABA", "ŞEHİR", "MAHALLE", "ÜNİVERSİTE", "FABRİKA", "DÜKKAN", "MAĞAZA", "HARİTA",
        // School and office.
        "KALEM", "KİTAP", "DEFTER", "SİLGİ", "CETVEL", "TAHTA", "SINIF", "ÖĞRENCİ", "ÖĞRETMEN",
        "DERS", "ÖDEV", "SINAV", "KARNE", "DİPLOMA", "SÖZLÜK", "ANSİKLOPEDİ", "DOSYA", "ZARF",
        "MEKTUP", "KAĞIT", "MÜREKKEP", "DAKTİLO", "BİLGİSAYAR", "KLAVYE", "FARE", "EKRAN", "YAZICI",
        "TELEFON", "TABLET", "SAAT", "TAKVİM", "TOPLANTI",
        // Clothes.
        "GÖMLEK", "PANTOLON", "ETEK", "ELBİSE", "CEKET", "PALTO", "KAZAK", "ELDİVEN", "ŞAPKA",
        "ÇORAP", "AYAKKABI", "ÇİZME", "KEMER", "GÖZLÜK", "YÜZÜK", "KOLYE", "BİLEZİK", "KÜPE",
        // Occupations.
        "DOKTOR", "HEMŞİRE", "MÜHENDİS", "MİMAR", "AVUKAT", "HAKİM", "SAVCI", "NOTER", "POLİS",
        "ASKER", "PİLOT", "AŞÇI", "BERBER", "TERZİ", "ÇİFTÇİ", "MEMUR", "ECZACI", "GAZETECİ",
        "YAZAR", "ŞAİR", "RESSAM", "OYUNCU", "ÇOBAN", "KAPTAN", "MÜDÜR", "TERCÜMAN",
        // Family and people.
        "ANNE", "BABA", "KARDEŞ", "ABLA", "AĞABEY", "DEDE", "NİNE", "TEYZE", "HALA", "AMCA", "DAYI",
        "KOMŞU", "ARKADAŞ", "ÇOCUK", "BEBEK",
        // Ideas, arts and sciences.
        "SEVGİ", "SAYGI", "UMUT", "HAYAL", "RÜYA", "BARIŞ", "ÖZGÜRLÜK", "ADALET", "DOSTLUK",
        "MUTLULUK", "HUZUR", "SABIR", "BAŞARI", "BİLGİ", "BİLİM", "SANAT", "MÜZİK", "TÜRKÜ", "ŞİİR",
        "HİKAYE", "ROMAN", "TARİH", "MATEMATİK", "FİZİK", "KİMYA", "EDEBİYAT", "ZAMAN", "DÜNYA",
        "HAYAT", "SİSTEM",
        // Time.
        "GÜNDÜZ", "GECE", "SABAH", "AKŞAM", "ÖĞLE", "HAFTA", "YIL", "ASIR", "MEVSİM", "İLKBAHAR",
        "YAZ", "SONBAHAR", "KIŞ",
        // Colours and qualities.
        "BEYAZ", "SİYAH", "KIRMIZI", "MAVİ", "YEŞİL", "SARI", "ÖZEL", "GÜZEL",
        // Law.
        "HUKUK", "KANUN", "YASA", "ANAYASA", "YÖNETMELİK", "GENELGE", "MAHKEME", "DAVA", "DAVACI",
        "SANIK", "TANIK", "VEKALET", "DİLEKÇE", "KARAR", "HÜKÜM", "TEMYİZ", "İTİRAZ", "DURUŞMA",
        "İDDİANAME", "SAVUNMA", "DELİL", "BİLİRKİŞİ", "TEBLİGAT", "İCRA", "İFLAS", "HACİZ",
        "SÖZLEŞME", "KEFALET", "TAZMİNAT", "NAFAKA", "VELAYET", "VASİYET", "MİRAS", "MİRASÇI",
        "TAPU", "İPOTEK", "ZAMANAŞIMI", "YARGITAY", "DANIŞTAY", "SAYIŞTAY", "UZLAŞMA", "TUTANAK",
        "İFADE", "TUTUKLAMA", "CEZA", "HAPİS", "ŞİKAYET", "VEKİL", "KİRACI", "İHALE",
        // Administration.
        "BAKANLIK", "VALİLİK", "KAYMAKAMLIK", "MUHTARLIK", "BELEDİYE", "MECLİS", "ŞUBE", "DAİRE",
        "KURUM", "KOMİSYON", "YÖNETİM", "ATAMA", "TERFİ", "İZİN", "HAREKAT ", "RAPOR", "EVRAK",
        "ARŞİV", "KAYIT", "NÜFUS", "KİMLİK", "PASAPORT", "VİZE", "EHLİYET", "RUHSAT", "BELGE",
        "ONAY", "İMZA", "MÜHÜR", "BAŞVURU", "RANDEVU", "GİŞE", "SEÇİM", "OY", "ADAY",
        "MİLLETVEKİLİ", "BAKAN", "VALİ", "KAYMAKAM", "CUMHURBAŞKANI", "BAŞKAN", "VATANDAŞ", "ADRES",
        "UZMAN", "MÜFETTİŞ", "HAZİNE",
        // Money and trade.
        "PARA", "LİRA", "DÖVİZ", "KUR", "FAİZ", "KREDİ", "BORÇ", "TAKSİT", "MAAŞ", "ÜCRET", "VERGİ",
        "FATURA", "MAKBUZ", "ÇEK", "SENET", "HESAP", "HİSSE", "BORSA", "YATIRIM", "SERMAYE",
        "ZARAR", "GELİR", "GİDER", "BİLANÇO", "MUHASEBE", "SİGORTA", "ENFLASYON", "FİYAT",
        "İNDİRİM", "KAMPANYA", "ÖDEME", "NAKİT", "KASA", "CÜZDAN", "EMEKLİLİK", "TASARRUF",
        "BİRİKİM", "KİRA", "HARCAMA", "BÜTÇE", "ŞİRKET", "İHRACAT", "İTHALAT", "GÜMRÜK", "TİCARET",
        "PİYASA", "AMORTİSMAN", "KONKORDATO", "TEMETTÜ", "FİRMA",
        // Provinces.
        "ADANA", "ADIYAMAN", "AFYONKARAHİSAR", "AĞRI", "AMASYA", "ANKARA", "ANTALYA", "ARTVİN",
        "AYDIN", "BALIKESİR", "BİLECİK", "BİNGÖL", "BİTLİS", "BOLU", "BURDUR", "BURSA", "ÇANAKKALE",
        "ÇANKIRI", "ÇORUM", "DENİZLİ", "DİYARBAKIR", "EDİRNE", "ELAZIĞ", "ERZİNCAN", "ERZURUM",
        "ESKİŞEHİR", "GAZİANTEP", "GİRESUN", "GÜMÜŞHANE", "HAKKARİ", "HATAY", "ISPARTA", "MERSİN",
        "İSTANBUL", "İZMİR", "KARS", "KASTAMONU", "KAYSERİ", "KIRKLARELİ", "KIRŞEHİR", "KOCAELİ",
        "KONYA", "KÜTAHYA", "MALATYA", "MANİSA", "KAHRAMANMARAŞ", "MARDİN", "MUĞLA", "MUŞ",
        "NEVŞEHİR", "NİĞDE", "ORDU", "RİZE", "SAKARYA", "SAMSUN", "SİİRT", "SİNOP", "SİVAS",
        "TEKİRDAĞ", "TOKAT", "TRABZON", "TUNCELİ", "ŞANLIURFA", "UŞAK", "VAN", "YOZGAT",
        "ZONGULDAK", "AKSARAY", "BAYBURT", "KARAMAN", "KIRIKKALE", "BATMAN", "ŞIRNAK", "BARTIN",
        "ARDAHAN", "IĞDIR", "YALOVA", "KARABÜK", "KİLİS", "OSMANİYE", "DÜZCE",
        // Regions.
        "KARADENİZ", "AKDENİZ", "MARMARA", "ANADOLU", "KAPADOKYA",
        // Months and days.
        "ŞUBAT", "MART", "NİSAN", "MAYIS", "HAZİRAN", "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM", "KASIM",
        "ARALIK", "PAZARTESİ", "SALI", "ÇARŞAMBA", "PERŞEMBE", "CUMA", "CUMARTESİ", "PAZAR",
        // First names.
        "AHMET", "MEHMET", "MUSTAFA", "ALİ", "HASAN", "İBRAHİM", "YUSUF", "ÖMER", "OSMAN", "MURAT",
        "EMRE", "BURAK", "CAN", "KEMAL", "ORHAN", "SELİM", "HAKAN", "AYŞE", "FATMA", "ZEYNEP",
        "ELİF", "SELİN", "ECE", "DERYA", "DİLEK", "PINAR", "ASLI", "YASEMİN", "CEREN", "BEGÜM",
        // Book titles in one word.
        "ÇALIKUŞU", "YABAN", "TUTUNAMAYANLAR", "SERGÜZEŞT", "ÇİLE", "SAFAHAT",
        // Abbreviations.
        "UZM.", "DR.", "VB.",
        // Phrases.
        "İYİ ÇALIŞMALAR", "KOLAY GELSİN", "AFİYET OLSUN", "GEÇMİŞ OLSUN", "HOŞ GELDİNİZ",
        "İYİ GECELER", "KIRMIZI KAPI", "SU BİDONU", "DOĞAL GAZ", "UZAY ÇAĞI", "ÇAY BARDAĞI",
        "DİŞ FIRÇASI", "ÇAMAŞIR MAKİNESİ", "HAFTA SONU", "DOĞUM GÜNÜ", "TOPLU TAŞIMA",
        "YAYA GEÇİDİ", "TRAFİK IŞIĞI", "KAR TOPU",
        // Law, administration and money.
        "PARA CEZASI", "KREDİ KARTI", "GELİR VERGİSİ", "DAMGA VERGİSİ", "NÜFUS CÜZDANI",
        "TAPU SENEDİ", "BANKA HESABI", "SEÇİM SANDIĞI", "BELEDİYE BAŞKANI", "ANAYASA MAHKEMESİ",
        "CUMHURİYET SAVCISI", "İCRA DAİRESİ", "VERGİ DAİRESİ", "TEMERRÜT FAİZİ", "KIDEM TAZMİNATI",
        "ASGARİ ÜCRET", "SOSYAL GÜVENLİK", "TİCARET SİCİLİ", "KİRA SÖZLEŞMESİ", "İŞ KAZASI",
        "ZORUNLU TRAFİK SİGORTASI",
        // Places.
        "EGE DENİZİ", "VAN GÖLÜ", "AĞRI DAĞI", "KIZ KULESİ", "GALATA KULESİ", "TOPKAPI SARAYI",
        "DOLMABAHÇE SARAYI", "MISIR ÇARŞISI", "SÜLEYMANİYE CAMİİ",
        // Book titles in two or three words.
        "İNCE MEMED", "BEYAZ KALE", "KARA KİTAP", "YAPRAK DÖKÜMÜ", "KİRALIK KONAK",
        "SİNEKLİ BAKKAL", "AYLAK ADAM", "KUYUCAKLI YUSUF", "İÇİMİZDEKİ ŞEYTAN", "FATİH HARBİYE",
        "ATEŞTEN GÖMLEK", "SESSİZ EV", "YILANLARIN ÖCÜ", "MAVİ SÜRGÜN", "KÜRK MANTOLU MADONNA",
        "BENİM ADIM KIRMIZI",
        // A syllable drill.
        "Mİ MÜ MA ME MU MI",
        // Drawn twice as often: these stand in the list a second time.
        "ELMA", "KALEM", "KİTAP", "ARABA", "ÇAY", "KAHVE", "EKMEK", "OKUL", "EV", "DENİZ", "GÜNEŞ",
        "ÇİÇEK", "KEDİ", "KÖPEK", "SOKAK", "TELEFON", "PENCERE", "BAHÇE", "KÖPRÜ", "YOL", "DÜNYA",
        "GÜZEL", "SONBAHAR", "İSTANBUL", "ANKARA", "ANNE", "BABA", "ARKADAŞ", "ŞEKER", "PARA",
        "İYİ ÇALIŞMALAR", "KOLAY GELSİN"};
    // The reference stays valid until the program's statics are destroyed, so callers can bind to
    // it without copying several hundred strings; one that wants to shuffle or filter the words
    // needs its own copy. This list and the catalogue may be asked for in either order, since
    // builtInCategories() calls this function while filling its table. That also completes this
    // list before the table, so it is destroyed after it. A new word needs no registration
    // elsewhere, but its characters should be among the upper-case entries of the character
    // tables, where "I" and "İ" are different keys.
    return words;
}
