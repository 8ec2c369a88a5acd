// The benchmark table: every figure of one run, its reference and its target.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/probe/Arguments.h"

namespace probe {
namespace {

using Figures = std::map<std::string, double>;

// The "key value" lines that measure wrote for one program; empty when it has none.
Figures readFigures(const std::string& path) {
    // A key and a value are read in pairs, so the first value that is not a number ends the loop
    // and whatever follows it in the file is ignored. A file that does not open fails the first
    // read and gives the empty map. A key written twice keeps its last value.
    Figures figures;
    std::ifstream file(path);
    std::string key;
    double value = 0;
    while (file >> key >> value) figures[key] = value;
    return figures;
}

// A missing key and a stored NaN both come back as an empty optional, so callers have one
// condition to test before they subtract or divide. The lookup uses find because the map is const
// and must not gain an entry for a figure that was not measured.
std::optional<double> figure(const Figures& figures, const std::string& key) {
    auto found = figures.find(key);
    if (found == figures.end() || std::isnan(found->second)) return std::nullopt;
    return found->second;
}

// Google Benchmark's JSON output: the median of the repetitions of each benchmark, in
// microseconds, by run name; and the label of each.
struct Micro {
    // Keyed by run name with its arguments, such as "BM_recordLevel/0/10000", which is the text
    // the rows below look up.
    std::map<std::string, double> microseconds;
    // Holds an entry just for the runs that set a label, so a reader must handle a name without
    // one.
    std::map<std::string, std::string> labels;
};

// A file that is missing or is not valid JSON gives an empty Micro, and its rows then print "-"
// with no verdict instead of stopping the table.
Micro readMicro(const std::string& path) {
    Micro micro;
    std::ifstream file(path);
    if (!file) return micro;
    // The false argument turns exceptions off: a syntax error gives a discarded value, which the
    // next line tests.
    const nlohmann::json report = nlohmann::json::parse(file, nullptr, false);
    if (report.is_discarded()) return micro;
    // Factors from the report's time unit to microseconds: 2.5 with "ms" becomes 2.5 * 1e3 = 2500.
    const std::map<std::string, double> perUnit{{"ns", 1e-3}, {"us", 1}, {"ms", 1e3}, {"s", 1e6}};
    for (const auto& run : report["benchmarks"]) {
        // The run name is shared by the repetitions and their aggregates, while the plain name of
        // an aggregate carries a suffix such as "_median". Keying by it lets the median replace a
        // single repetition under the same key.
        const std::string name = run.value("run_name", run.value("name", ""));
        const std::string aggregate = run.value("aggregate_name", "");
        // With repetitions, the median; without, the single run.
        if (!aggregate.empty() && aggregate != "median") continue;
        // The first repetition is stored and later ones are skipped, so that an iteration cannot
        // replace a median already read. With repetitions of 10, 12 and 11 us and then their
        // median, 10 is stored, 12 and 11 are passed over, and the median writes 11 over the 10.
        if (run.value("run_type", "") == "iteration" && micro.microseconds.count(name) != 0)
            continue;
        // A run that reported an error stores nothing, so it cannot show up as a very fast time.
        if (run.contains("error_occurred") && run["error_occurred"].get<bool>()) continue;
        const auto unit = perUnit.find(run.value("time_unit", "ns"));
        // This is wall-clock time, not CPU time. A unit that is not in the table is taken as
        // nanoseconds, the same as an absent one.
        micro.microseconds[name] =
            run.value("real_time", 0.0) * (unit == perUnit.end() ? 1e-3 : unit->second);
        if (run.contains("label")) micro.labels[name] = run["label"].get<std::string>();
    }
    return micro;
}

// An absent value prints as "-", which keeps "not measured" apart from a measured zero. A plain
// double converts to the optional, so callers can pass either.
std::string number(std::optional<double> value, int decimals = 1) {
    if (!value) return "-";
    // snprintf cuts a longer text to 31 characters and still terminates it, so a huge figure loses
    // digits but does not overrun the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, *value);
    return text;
}

// One line of the table with its cells already formatted as text. Verdicts are worked out from the
// unrounded numbers before they are stored here, and a cell left empty prints as blank.
struct Row {
    explicit Row(std::string nameLocal, std::string oursLocal = "", std::string referenceLocal = "")
        : name(std::move(nameLocal)),
          ours(std::move(oursLocal)),
          reference(std::move(referenceLocal)) {}
    std::string name;
    std::string ours;
    // Usually the floor's figure, but some rows put another baseline here: the typing screen, the
    // run with the guide off, or the blink alone.
    std::string reference;
    // Free text rather than a number: a factor such as "1.10x", a difference such as "+0.30 ms",
    // or a remark that explains the figure.
    std::string ratio;
    // Either empty or one entry for each peer, in the order of peerNames, since the printer
    // matches them to columns by index.
    std::vector<std::string> peers;
    std::string target;
    std::string met;  // "yes", "NO" or "" for a figure without a target
};

// An empty optional gives an empty cell, so a figure that could not be compared is neither passed
// nor failed. The word "NO" is also compared as text in growthRows, so the two must change
// together.
std::string verdict(std::optional<bool> met) {
    if (!met) return "";
    return *met ? "yes" : "NO";
}

}  // namespace

// Loads the figure files, builds the rows in printing order, then prints them. It returns 0
// whatever the verdicts are, so a caller has to read the last column to learn of a missed target.
int table(const Arguments& arguments) {
    const std::string folder = arguments.get("--results", ".");
    // This adds the peer columns and also tightens some verdicts, so the same results can read
    // "yes" without it and "NO" with it.
    const bool withPeers = arguments.has("--peers");
    // The order here is the order of the peer columns, and each name is also the name of its
    // result file.
    const std::vector<std::string> peerNames{"klavaro", "ktouch", "tipp10"};
    std::map<std::string, Figures> of;
    // Each renderer at 1280x720 and at the large window sizes (named "-WxH").
    const std::vector<std::string> largeSizes{"1920x1080", "3840x2160"};
    // Becomes "software", "software-1920x1080", "software-3840x2160" and the same three for
    // "opengl". Software at the default size must stay first, because the ordinary user's row is
    // later inserted right behind its start-up row.
    std::vector<std::string> runs;
    for (const std::string renderer : {"software", "opengl"}) {
        runs.push_back(renderer);
        for (const std::string& size : largeSizes) runs.push_back(renderer + "-" + size);
    }
    // Each run has up to three files, for example "fqtype-opengl-1920x1080.txt" with its "floor-"
    // and "blink-" partners. One that is missing leaves an empty map, so the lookups below need no
    // special case.
    for (const std::string& run : runs) {
        for (const std::string who : {"fqtype-", "floor-", "blink-"})
            of[who + run] = readFigures(folder + "/" + who + run + ".txt");
    }
    for (const std::string name :
         {"fqtype-user", "floor-user", "fqtype-history-0", "fqtype-history-10000",
          "fqtype-history-100000", "fqtype-history-1000000", "fqtype-quarter", "floor-quarter",
          "fqtype-exam-software", "fqtype-speech-software", "fqtype-map-software"})
        of[name] = readFigures(folder + "/" + name + ".txt");
    for (const std::string& name : peerNames) of[name] = readFigures(folder + "/" + name + ".txt");
    const Micro micro = readMicro(arguments.get("--micro", folder + "/micro.json"));

    std::vector<Row> rows;
    // Gives one cell for each peer even when a peer lacks the key, as "-", so the cells stay under
    // their own columns.
    const auto peersOf = [&](const std::string& key, int decimals) {
        std::vector<std::string> values;
        for (const std::string& name : peerNames)
            values.push_back(number(figure(of[name], key), decimals));
        return values;
    };
    // The smallest peer figure, the fastest or lightest of them.
    const auto bestPeer = [&](const std::string& key) {
        // Stays empty when no peer has the figure; peers without it are passed over rather than
        // counted as zero, which would win every comparison.
        std::optional<double> best;
        for (const std::string& name : peerNames) {
            if (auto value = figure(of[name], key); value && (!best || *value < *best))
                best = value;
        }
        return best;
    };
    // Guards each division or difference of two optionals below: both must be present before
    // either is dereferenced.
    const auto bothOrNothing = [](std::optional<double> a, std::optional<double> b) {
        return a && b;
    };

    // The software renderer (the default without a GPU) and OpenGL (the path of Android
    // and the browser), each against the floor with the same renderer at the same size.
    // OpenGL's start-up, memory and idle are held closer to the floor: a GPU frame is
    // a handful of draw calls.
    for (const std::string& run : runs) {
        // For "opengl-1920x1080" this takes "opengl". For a plain "opengl" find returns npos and
        // substr takes the whole text, so the comparison on the next line is false and the run
        // counts as the default size.
        const std::string renderer = run.substr(0, run.find('-'));
        const bool large = run != renderer;
        const std::string label =
            large ? renderer + ", " + run.substr(run.find('-') + 1) : renderer;
        // These references stay valid while other entries of the map are looked up, since std::map
        // does not move its elements.
        const Figures& ours = of["fqtype-" + run];
        const Figures& floor = of["floor-" + run];
        const bool isDefault = renderer == "software";
        // Peers are set beside the software renderer at the default size only; the other runs
        // leave those cells blank.
        const bool peersCompared = isDefault && !large;
        const auto ratioRow = [&](const std::string& name, const std::string& key, double allowed,
                                  const std::string& peerKey, double peerShare, int decimals) {
            Row row{name + ", " + label, number(figure(ours, key), decimals),
                    number(figure(floor, key), decimals)};
            // Stays empty unless both figures exist, and then gives a blank verdict.
            std::optional<bool> met;
            if (bothOrNothing(figure(ours, key), figure(floor, key))) {
                // The verdict uses the full ratio and the cell a rounded one: 125.4 ms over a
                // floor of 100 ms prints as "1.25x" but fails a limit of 1.25.
                const double ratio = *figure(ours, key) / *figure(floor, key);
                row.ratio = number(ratio, 2) + "x";
                met = ratio <= allowed;
            }
            row.target = "<= " + number(allowed, 2) + "x floor";
            if (peersCompared && !peerKey.empty()) {
                // The peer cells are filled even without the option, and the printer then leaves
                // them out.
                row.peers = peersOf(peerKey, decimals);
                if (withPeers) {
                    // The wording is picked from the share, with 0.6 lying between the two shares
                    // in use, 0.5 and 2/3. A third share would need its own text here.
                    row.target +=
                        peerShare < 0.6 ? ", <= 1/2 lightest peer" : ", < 2/3 fastest peer";
                    const auto best = bestPeer(peerKey);
                    // The peer test can only turn a pass into a miss, never the reverse. With a
                    // best peer of 300 ms and a share of 2/3, the figure must be at most 200 ms as
                    // well as within its floor ratio. When no peer was measured, the floor verdict
                    // stands alone.
                    if (met && best && figure(ours, key))
                        met = *met && *figure(ours, key) <= *best * peerShare;
                }
            }
            row.met = verdict(met);
            rows.push_back(row);
        };
        ratioRow("start-up to first frame (ms)", "startup_ms", isDefault ? 1.25 : 1.1, "startup_ms",
                 2.0 / 3, 1);

        // The median is judged by its difference from the floor in milliseconds, the p95 below by
        // its ratio to the floor.
        Row median{"key-to-screen median, " + label + " (ms)",
                   number(figure(ours, "latency_median_ms"), 2),
                   number(figure(floor, "latency_median_ms"), 2)};
        median.target = "<= floor + 1 ms";
        if (bothOrNothing(figure(ours, "latency_median_ms"), figure(floor, "latency_median_ms"))) {
            const double difference =
                *figure(ours, "latency_median_ms") - *figure(floor, "latency_median_ms");
            // Only the plus sign is added by hand, as a negative number brings its own: 5.30
            // against 5.00 prints "+0.30 ms", 4.80 prints "-0.20 ms".
            median.ratio = (difference >= 0 ? "+" : "") + number(difference, 2) + " ms";
            median.met = verdict(difference <= 1.0);
        }
        rows.push_back(median);
        Row p95{"key-to-screen p95, " + label + " (ms)", number(figure(ours, "latency_p95_ms"), 2),
                number(figure(floor, "latency_p95_ms"), 2)};
        p95.target = "<= 2x floor";
        if (bothOrNothing(figure(ours, "latency_p95_ms"), figure(floor, "latency_p95_ms"))) {
            const double ratio = *figure(ours, "latency_p95_ms") / *figure(floor, "latency_p95_ms");
            p95.ratio = number(ratio, 2) + "x";
            p95.met = verdict(ratio <= 2.0);
        }
        rows.push_back(p95);

        // "0.0%" holds when the figure rounds to it.
        const auto absoluteRow = [&](const std::string& name, const std::string& key, double limit,
                                     const std::string& unit, bool peers) {
            Row row{name + ", " + label, number(figure(ours, key), 2),
                    number(figure(floor, key), 2)};
            if (peers && peersCompared) row.peers = peersOf(key, 2);
            // A limit of zero stands for "rounds to 0.0": 0.04 passes and 0.05 does not. The
            // floor's figure is shown beside it but takes no part in the verdict.
            row.target = limit > 0 ? "<= " + number(limit, 1) + unit : "0.0" + unit;
            if (auto value = figure(ours, key))
                row.met = verdict(limit > 0 ? *value <= limit : *value < 0.05);
            rows.push_back(row);
        };
        absoluteRow("idle CPU, main menu (% of a core)", "cpu_menu_percent", isDefault ? 0.3 : 0,
                    "%", true);
        absoluteRow("idle CPU, typing screen (% of a core)", "cpu_typing_percent",
                    isDefault ? 1.0 : 0.5, "%", false);
        // Beside it, with OpenGL, the blink alone (fqblink): the driver's own part of it.
        if (const auto blink = figure(of["blink-" + run], "cpu_menu_percent")) {
            // This relies on the typing row being the last one pushed, so no row may be added
            // between the call above and this line. The reference must not be used after the next
            // push, which may move the rows.
            Row& typing = rows.back();
            // The blink's figure replaces the floor's in this cell. The verdict set by absoluteRow
            // is left as it was, so the comparison is for information.
            typing.reference = number(blink, 2);
            typing.ratio = "blink alone";
            if (const auto value = figure(ours, "cpu_typing_percent")) {
                // With 0.42 for the typing screen and 0.30 for the blink, the cell reads "blink
                // alone, +0.12%".
                const double over = *value - *blink;
                typing.ratio += std::string(over >= 0 ? ", +" : ", ") + number(over, 2) + "%";
            }
        }
        // Memory is compared at the default window size only, so the larger runs end here with
        // their start-up, latency and idle rows.
        if (large) continue;
        const double pssAllowed = isDefault ? 1.5 : 1.3;
        ratioRow("PSS on the main menu (MiB)", "pss_menu_mib", pssAllowed, "pss_menu_mib", 0.5, 1);
        // The empty peer key switches off both the peer cells and the peer test, which makes the
        // share of 0 irrelevant.
        ratioRow("PSS after typing a level (MiB)", "pss_typed_mib", pssAllowed, "", 0, 1);
    }

    // A key on the exam screen against a key on the typing screen, the same program with
    // the same renderer at the same size: it answers as fast.
    {
        // Here the baseline in the floor column is the program's own typing screen, and the target
        // text says so.
        const Figures& exam = of["fqtype-exam-software"];
        const Figures& typing = of["fqtype-software"];
        for (const std::string key : {"latency_median_ms", "latency_p95_ms"}) {
            const bool median = key == "latency_median_ms";
            Row row{std::string("key-to-screen ") + (median ? "median" : "p95") +
                        ", exam screen, software (ms)",
                    number(figure(exam, key), 2), number(figure(typing, key), 2)};
            row.target = median ? "<= typing screen + 0.5 ms" : "<= 1.5x typing screen";
            if (bothOrNothing(figure(exam, key), figure(typing, key))) {
                const double ours = *figure(exam, key), theirs = *figure(typing, key);
                // The median is taken as a difference and the p95 as a factor: 5.40 against 5.00
                // ms gives "+0.40 ms" and passes the 0.5 ms allowance, while a p95 of 9 against 6
                // ms gives "1.50x" and just passes.
                row.ratio = median ? (ours >= theirs ? "+" : "") + number(ours - theirs, 2) + " ms"
                                   : number(ours / theirs, 2) + "x";
                row.met = verdict(median ? ours - theirs <= 0.5 : ours / theirs <= 1.5);
            }
            rows.push_back(row);
        }
    }
    // A key with the keyboard map and the hands drawn (physical keys, the map on), against
    // the floor: at most a millisecond more.
    {
        // The map run is set against the same floor file as the plain software run, so its
        // allowance covers the typing screen and the drawing of map and hands together.
        const Figures& map = of["fqtype-map-software"];
        const Figures& floor = of["floor-software"];
        const std::string key = "latency_median_ms";
        Row row{"key-to-screen median, software, keyboard map and hands (ms)",
                number(figure(map, key), 2), number(figure(floor, key), 2)};
        row.target = "<= floor + 1 ms";
        if (bothOrNothing(figure(map, key), figure(floor, key))) {
            const double ours = *figure(map, key), theirs = *figure(floor, key);
            row.ratio = (ours >= theirs ? "+" : "") + number(ours - theirs, 2) + " ms";
            row.met = verdict(ours - theirs <= 1.0);
        }
        rows.push_back(row);
    }
    // A key with the spoken guide on against the same key with it off (the map on in both):
    // the guide speaks on a thread of its own, so the key answers as fast.
    {
        const Figures& spoken = of["fqtype-speech-software"];
        // The baseline is the run with the map on, not the plain software run, so that the guide
        // is the difference being measured and the cost of the map cancels out.
        const Figures& typing = of["fqtype-map-software"];
        for (const std::string key : {"latency_median_ms", "latency_p95_ms"}) {
            const bool median = key == "latency_median_ms";
            Row row{std::string("key-to-screen ") + (median ? "median" : "p95") +
                        ", spoken guide on, software (ms)",
                    number(figure(spoken, key), 2), number(figure(typing, key), 2)};
            row.target = median ? "<= guide off + 0.5 ms" : "<= 1.5x guide off";
            if (bothOrNothing(figure(spoken, key), figure(typing, key))) {
                const double ours = *figure(spoken, key), theirs = *figure(typing, key);
                row.ratio = median ? (ours >= theirs ? "+" : "") + number(ours - theirs, 2) + " ms"
                                   : number(ours / theirs, 2) + "x";
                row.met = verdict(median ? ours - theirs <= 0.5 : ours / theirs <= 1.5);
            }
            rows.push_back(row);
        }
    }

    // The progress screen, on the default renderer, over an empty history and over 10,000
    // stored levels.
    {
        // These two files are read here rather than into the shared map because nothing else uses
        // them.
        const Figures empty = readFigures(folder + "/progress-empty.txt");
        const Figures stored = readFigures(folder + "/progress-10000.txt");
        Row idle{"idle CPU, progress screen, 10,000 stored levels (% of a core)",
                 number(figure(stored, "cpu_opened_percent"), 2)};
        idle.target = "0.0% (< 0.05%)";
        if (auto value = figure(stored, "cpu_opened_percent")) idle.met = verdict(*value < 0.05);
        rows.push_back(idle);
        // The growth is taken from the program's own memory, its heap and shared memory:
        // the pages of its libraries count for more or less as other processes share them,
        // by far more than the history changes.
        const auto emptyPss = figure(empty, "pss_own_opened_mib");
        const auto storedPss = figure(stored, "pss_own_opened_mib");
        Row growth{"PSS growth on the progress screen, 10,000 stored levels (MiB)"};
        growth.target = "< 2 MiB";
        // With 40.0 MiB over the empty history and 41.5 over the stored one, the growth is 1.50
        // and passes. If either is missing the row still appears, with its first cell blank.
        if (bothOrNothing(emptyPss, storedPss)) {
            growth.ours = number(*storedPss - *emptyPss, 2);
            // The totals that include library pages are shown for comparison only; the verdict
            // below rests on the program's own memory.
            growth.ratio = "own " + number(emptyPss, 1) + " -> " + number(storedPss, 1) + ", all " +
                           number(figure(empty, "pss_opened_mib"), 1) + " -> " +
                           number(figure(stored, "pss_opened_mib"), 1);
            growth.met = verdict(*storedPss - *emptyPss < 2);
        }
        rows.push_back(growth);
    }

    // The browser build against the floor page, both in headless Chromium.
    {
        // One file holds both pages, told apart by a prefix: pageFigure("app", "first_frame_ms")
        // looks up "app_first_frame_ms".
        const Figures page = readFigures(folder + "/page.txt");
        const auto pageFigure = [&](const std::string& who, const std::string& key) {
            return figure(page, who + "_" + key);
        };
        Row first{"page: navigation to first frame (ms)",
                  number(pageFigure("app", "first_frame_ms"), 1),
                  number(pageFigure("floor", "first_frame_ms"), 1)};
        first.target = "<= 1.25x floor page";
        if (bothOrNothing(pageFigure("app", "first_frame_ms"),
                          pageFigure("floor", "first_frame_ms"))) {
            const double ratio =
                *pageFigure("app", "first_frame_ms") / *pageFigure("floor", "first_frame_ms");
            first.ratio = number(ratio, 2) + "x";
            first.met = verdict(ratio <= 1.25);
        }
        rows.push_back(first);
        // The first visit under a phone's network and CPU (page.mjs's PHONE), each figure
        // against its bound: below it, or for the audit's score at least it.
        const auto phoneRow = [&](const std::string& title, const std::string& key, double bound,
                                  bool atLeast, const std::string& beside) {
            // The bound is absolute, so these rows have no floor figure. The comparison is strict
            // for the times, so exactly 4000 ms misses, and inclusive for the score, so exactly 95
            // passes.
            const auto value = pageFigure("app", key);
            Row row{"page on a phone: " + title, number(value, 0)};
            row.ratio = beside;
            row.target = (atLeast ? ">= " : "< ") + number(bound, 0);
            if (value) row.met = verdict(atLeast ? *value >= bound : *value < bound);
            rows.push_back(row);
        };
        phoneRow("navigation to first frame (ms)", "phone_first_frame_ms", 4000, false, "");
        const auto longest = pageFigure("app", "phone_longest_task_ms");
        // The longest task is a remark beside the figure; without it the cell is blank instead of
        // reading "-".
        phoneRow("total blocking time (ms)", "phone_blocking_ms", 200, false,
                 longest ? "longest task " + number(longest, 0) + " ms" : "");
        const auto index = pageFigure("app", "phone_lighthouse_speed_index_ms");
        phoneRow("Lighthouse mobile performance score", "phone_lighthouse_score", 95, true,
                 index ? "speed index " + number(*index / 1000, 1) + " s" : "");
        Row transfer{"page: transfer, compressed (KiB)",
                     number(pageFigure("app", "transfer_kib"), 0),
                     number(pageFigure("floor", "transfer_kib"), 0)};
        // The breakdown appears only if the wasm size is known; a missing script or font size then
        // shows as "-" within it.
        if (auto wasm = pageFigure("app", "transfer_wasm_kib")) {
            transfer.ratio = "wasm " + number(wasm, 0) + ", script " +
                             number(pageFigure("app", "transfer_script_kib"), 0) + ", fonts " +
                             number(pageFigure("app", "transfer_fonts_kib"), 0);
        }
        transfer.target = "nothing fetched twice";
        // The target concerns repeated fetches and not the size, so the transfer figures in this
        // row have no effect on the verdict.
        if (auto twice = pageFigure("app", "fetched_twice")) transfer.met = verdict(*twice == 0);
        rows.push_back(transfer);
        // One frame at 60 Hz, about 16.67 ms: a floor of 20 ms allows the page up to about 36.67
        // ms.
        constexpr double frameMs = 1000.0 / 60;
        Row latency{"page: key-to-frame median (ms)",
                    number(pageFigure("app", "latency_median_ms"), 2),
                    number(pageFigure("floor", "latency_median_ms"), 2)};
        latency.target = "<= floor page + 1 frame";
        if (bothOrNothing(pageFigure("app", "latency_median_ms"),
                          pageFigure("floor", "latency_median_ms"))) {
            const double difference =
                *pageFigure("app", "latency_median_ms") - *pageFigure("floor", "latency_median_ms");
            latency.ratio = (difference >= 0 ? "+" : "") + number(difference, 2) + " ms";
            latency.met = verdict(difference <= frameMs);
        }
        rows.push_back(latency);
        Row p95{"page: key-to-frame p95 (ms)", number(pageFigure("app", "latency_p95_ms"), 2),
                number(pageFigure("floor", "latency_p95_ms"), 2)};
        p95.target = "(for comparison)";
        rows.push_back(p95);
        Row idle{"page: idle CPU, typing screen (% of a core)",
                 number(pageFigure("app", "idle_typing_percent"), 2),
                 number(pageFigure("floor", "idle_typing_percent"), 2)};
        // The GPU process is reported beside the figure and is not added to it, so the 1.0% limit
        // applies to the page's own figure alone.
        if (auto gpu = pageFigure("app", "idle_typing_gpu_percent"))
            idle.ratio = "GPU process " + number(gpu, 2) + "%";
        idle.target = "<= 1.0%";
        if (auto value = pageFigure("app", "idle_typing_percent"))
            idle.met = verdict(*value <= 1.0);
        rows.push_back(idle);
    }

    // The start-up of an ordinary user, for whom libX11 keeps a compose cache (root gets
    // none), with the same target as root's.
    {
        const std::optional<double> ours = figure(of["fqtype-user"], "startup_ms");
        const std::optional<double> floor = figure(of["floor-user"], "startup_ms");
        Row row{"start-up to first frame (ms), software, ordinary user", number(ours, 1),
                number(floor, 1)};
        row.target = "<= 1.25x floor";
        if (bothOrNothing(ours, floor)) {
            row.ratio = number(*ours / *floor, 2) + "x";
            row.met = verdict(*ours / *floor <= 1.25);
        }
        // Places the row second, directly after the software start-up row it belongs with. The
        // loop over the runs has already pushed that row, so the position exists. The insertion
        // shifts later rows, so no reference to a row may be held across it.
        rows.insert(rows.begin() + 1, row);
    }

    // Start-up over a stored history of each length, against the same start with none; and
    // held to a quarter of one core, against the floor held alike.
    {
        // The baseline for the longer histories; without it they are still listed, but with no
        // ratio and no verdict.
        const std::optional<double> none = figure(of["fqtype-history-0"], "startup_ms");
        // The first text is the suffix of the result name, the second is how the count reads in
        // the row's title.
        const std::pair<const char*, const char*> histories[] = {
            {"0", "no"}, {"10000", "10,000"}, {"100000", "100,000"}, {"1000000", "1,000,000"}};
        for (const auto& [levels, count] : histories) {
            const std::optional<double> ours =
                figure(of[std::string("fqtype-history-") + levels], "startup_ms");
            // A history that was not measured gets no row at all, unlike most figures above, which
            // print "-".
            if (!ours) continue;
            Row row{
                std::string("start-up to first frame (ms), software, ") + count + " stored levels",
                number(ours, 1)};
            // The run without a history is the baseline and is not compared with itself. The one
            // with 10,000 levels shows its ratio but has no target; the two longer ones are held
            // to 1.10x, so 220 ms against 200 ms just about sits at the limit.
            if (std::string(levels) != "0" && none) {
                row.ratio = number(*ours / *none, 2) + "x no history";
                if (std::string(levels) != "10000") {
                    row.target = "<= 1.10x no history";
                    row.met = verdict(*ours / *none <= 1.1);
                }
            }
            rows.push_back(row);
        }
        const std::optional<double> ours = figure(of["fqtype-quarter"], "startup_ms");
        const std::optional<double> floor = figure(of["floor-quarter"], "startup_ms");
        // One measured side is enough for a row, though a verdict needs both.
        if (ours || floor) {
            Row row{"start-up to first frame (ms), software, a quarter of one core",
                    number(ours, 1), number(floor, 1)};
            row.target = "<= 1.25x floor";
            if (bothOrNothing(ours, floor)) {
                row.ratio = number(*ours / *floor, 2) + "x";
                row.met = verdict(*ours / *floor <= 1.25);
            }
            rows.push_back(row);
        }
    }

    const auto microFigure = [&](const std::string& name) -> std::optional<double> {
        auto found = micro.microseconds.find(name);
        if (found == micro.microseconds.end()) return std::nullopt;
        return found->second;
    };
    // The scale turns the stored microseconds into the printed unit, and the limit is given in
    // that unit: 1500 us with a scale of 1e-3 prints as "1.500" and passes a limit of 2 ms. The
    // comparison is strict. A limit of 0 means the figure is shown without target or verdict. The
    // run must match the benchmark's name and arguments exactly, or the row shows "-".
    const auto microRow = [&](const std::string& name, const std::string& run, double limit,
                              const std::string& unit, double scale, int decimals) {
        Row row{name, number(microFigure(run) ? std::optional<double>(*microFigure(run) * scale)
                                              : std::nullopt,
                             decimals)};
        if (limit > 0) {
            row.target = "< " + number(limit, 0) + " " + unit;
            if (auto value = microFigure(run)) row.met = verdict(*value * scale < limit);
        }
        rows.push_back(row);
    };
    microRow("keyDown with its measure, right key (us)", "BM_keyDownRight", 10, "us", 1, 2);
    microRow("keyDown with its measure, wrong key (us)", "BM_keyDownWrong", 10, "us", 1, 2);
    microRow("a key on the exam screen (us)", "BM_examKeyDown", 10, "us", 1, 2);
    microRow("scoring a 10-minute exam of 3,000 characters (ms)", "BM_scoreExam", 5, "ms", 1e-3, 3);
    microRow("recording a finished level, 10,000 stored, in memory (ms)", "BM_recordLevel/0/10000",
             2, "ms", 1e-3, 3);
    microRow("recording a finished level, 10,000 stored, to the file (ms)",
             "BM_recordLevel/1/10000", 2, "ms", 1e-3, 3);
    microRow("key figures, first read of a run, 10,000 stored levels (ms)",
             "BM_firstKeyFigures/10000", 1, "ms", 1e-3, 3);
    microRow("key figures, first read of a run, 100,000 stored levels (ms)",
             "BM_firstKeyFigures/100000", 1, "ms", 1e-3, 3);
    microRow("progress screen opened, 100 stored levels (ms)", "BM_progressOpen/100", 0, "ms", 1e-3,
             3);
    microRow("progress screen opened, 10,000 stored levels (ms)", "BM_progressOpen/10000", 16, "ms",
             1e-3, 3);
    microRow("exam result sheet written, 40 wrong words (ms)", "BM_resultSheet", 200, "ms", 1e-3,
             1);
    // Over the histories fqseed writes (the catalogue's levels over 30 days): the progress
    // screen from its button to its frame, as it opens (by day) and by level, and a record.
    for (const auto& [levels, shown, openLimit] :
         {std::tuple{"10000", "10,000", 16.0}, std::tuple{"100000", "100,000", 16.0},
          std::tuple{"1000000", "1,000,000", 50.0}}) {
        // The limit comes from the tuple: 16 ms up to 100,000 levels and 50 ms for 1,000,000. The
        // recording row below keeps 2 ms at each size.
        microRow(std::string("progress screen, by day, ") + shown + " seeded levels (ms)",
                 std::string("BM_progressOpenSeeded/") + levels, openLimit, "ms", 1e-3, 2);
        microRow(std::string("progress screen, by level, ") + shown + " seeded levels (ms)",
                 std::string("BM_progressByLevelSeeded/") + levels, openLimit, "ms", 1e-3, 2);
        microRow(std::string("recording a level, ") + shown + " seeded levels, to the file (ms)",
                 std::string("BM_recordLevelSeeded/") + levels, 2, "ms", 1e-3, 3);
    }
    // The one-time fills of the history's sums at the first start of their version.
    for (const auto& [levels, shown] :
         {std::pair{"100000", "100,000"}, std::pair{"1000000", "1,000,000"}}) {
        microRow(std::string("chart sums filled, first start, ") + shown + " seeded levels (ms)",
                 std::string("BM_historyFill/") + levels + "/5", 1000, "ms", 1e-3, 0);
        microRow(std::string("stars filled, first start, ") + shown + " seeded levels (ms)",
                 std::string("BM_historyFill/") + levels + "/6", 1000, "ms", 1e-3, 0);
    }
    microRow("profile switch, 100 stored levels each (ms)", "BM_profileSwitch/100", 100, "ms", 1e-3,
             3);
    microRow("profile switch, 10,000 stored levels each (ms)", "BM_profileSwitch/10000", 100, "ms",
             1e-3, 3);
    {
        std::optional<double> slowest;
        std::string which;
        // Scans the names with this prefix and keeps the largest time, so only the worst case is
        // held to the target. On a tie the first in name order stays.
        for (const auto& [name, microseconds] : micro.microseconds) {
            if (!name.starts_with("BM_levelLoad/") || (slowest && microseconds <= *slowest))
                continue;
            slowest = microseconds;
            auto label = micro.labels.find(name);
            // The label names the slowest case where the benchmark set one; otherwise its run name
            // is shown.
            which = label == micro.labels.end() ? name : label->second;
        }
        Row row{"levelLoad, slowest of 7 categories x 2 layouts (us)", number(slowest, 2)};
        row.ratio = which;
        row.target = "< 500 us";
        if (slowest) row.met = verdict(*slowest < 500);
        rows.push_back(row);
    }
    microRow("getTextPos (us)", "BM_getTextPos", 0, "", 1, 3);
    // growthLimit: how many times as much ten times the words may cost (about 10 for
    // linear growth, near 1 for a cost that does not grow).
    const auto growthRows = [&](const std::string& what, const std::string& run,
                                const std::string& unit, double scale, double limitAtLargest,
                                const std::vector<int>& sizes, double growthLimit) {
        // The time at the previous size in the list. The sizes must be in tenfold steps, as the
        // ratio is printed as "per 10x" without being normalised.
        std::optional<double> previous;
        for (const int words : sizes) {
            const auto value = microFigure(run + "/" + std::to_string(words));
            Row row{what + ", " + std::to_string(words) + " words (" + unit + ")",
                    number(value ? std::optional<double>(*value * scale) : std::nullopt, 3)};
            // The first size has nothing to be compared with, so it gets no growth figure. From 10
            // us to 12 us the cell reads "1.2x per 10x", which passes a limit of 1.5.
            if (value && previous) {
                const double growth = *value / *previous;
                row.ratio = number(growth, 1) + "x per 10x";
                // A limit below 10 is printed with one decimal, so 1.5 does not get rounded to a
                // whole number; 13 prints as "13".
                row.target = "growth <= " + number(growthLimit, growthLimit < 10 ? 1 : 0) +
                             "x per 10x words";
                row.met = verdict(growth <= growthLimit);
            }
            // From 10,000 words on, an absolute limit joins the growth target in the same cell,
            // separated by a comma if there already is one.
            if (words >= 10000 && limitAtLargest > 0) {
                row.target += std::string(row.target.empty() ? "" : ", ") + "< " +
                              number(limitAtLargest, 0) + " " + unit;
                // Both conditions must hold, so an earlier "NO" for growth is kept even when the
                // time is within its limit. A blank verdict, left when there was no previous size
                // to compare with, does not count against it.
                if (value) row.met = verdict(row.met != "NO" && *value * scale < limitAtLargest);
            }
            rows.push_back(row);
            // A missing value is carried over as missing, so the next size is not compared across
            // a hundredfold step as if it were tenfold.
            previous = value;
        }
    };
    // The list builds only the cells in view: its cost does not grow with the words.
    growthRows("level list opened", "BM_levelListOpen", "ms", 1e-3, 16, {100, 1000, 10000, 100000},
               1.5);
    growthRows("level list scrolled by one row", "BM_levelListScroll", "ms", 1e-3, 16,
               {100, 1000, 10000, 100000}, 1.5);
    // The cost of adding may grow about in line with the words, hence the limit of 13 for ten
    // times as many. The 0 means there is no absolute limit.
    growthRows("addWord", "BM_addWord", "us", 1, 0, {100, 1000, 10000}, 13);
    microRow("one frame of the typing screen, software (us)", "BM_frame", 0, "", 1, 0);

    // Plain text columns, padded to the widest entry.
    std::vector<std::string> header{"figure", "fqtype", "floor", "vs floor"};
    // The peer columns go between the four fixed ones and the last two, and each line below has to
    // be put together in the same order.
    if (withPeers) header.insert(header.end(), peerNames.begin(), peerNames.end());
    header.insert(header.end(), {"target", "met"});
    std::vector<std::vector<std::string>> lines{header};
    for (const Row& row : rows) {
        std::vector<std::string> line{row.name, row.ours,
                                      row.reference.empty() ? "" : row.reference, row.ratio};
        if (withPeers) {
            // Rows without peer figures get blank cells here, otherwise their target and verdict
            // would slide under the peer columns.
            for (size_t i = 0; i < peerNames.size(); ++i)
                line.push_back(i < row.peers.size() ? row.peers[i] : "");
        }
        line.push_back(row.target);
        line.push_back(row.met);
        lines.push_back(line);
    }
    // Sized from the header, which works because each line has as many cells: six, or nine with
    // the peers.
    std::vector<size_t> widths(header.size(), 0);
    for (const auto& line : lines) {
        for (size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], line[i].size());
    }
    const auto print = [&](const std::vector<std::string>& line) {
        std::string text = "|";
        for (size_t i = 0; i < line.size(); ++i) {
            // The widths already cover each printed line, so the subtraction cannot go below zero.
            text += " " + line[i] + std::string(widths[i] - line[i].size(), ' ') + " |";
        }
        std::cout << text << '\n';
    };
    print(lines[0]);
    std::string rule = "|";
    // Two dashes more than the width cover the space on either side of a cell, so the rule lines
    // up with the bars; it makes the output a valid Markdown table too.
    for (size_t width : widths) rule += std::string(width + 2, '-') + "|";
    std::cout << rule << '\n';
    for (size_t i = 1; i < lines.size(); ++i) print(lines[i]);
    return 0;
}

}  // namespace probe
