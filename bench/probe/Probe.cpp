// fqprobe: measures a windowed program as a user meets it, on the X server of $DISPLAY.
//
//   fqprobe measure --out FILE --log DIR [--runs N] [--sessions N] [--idle SECONDS]
//                   [--drive none|keys|click|open] [--click X,Y[;X,Y...]] [--keys N]
//                   [--warm 0|1]
//                   -- PROGRAM ARGS...
//       start-up: from just before exec to the first frame, the moment when drawing has
//       covered half of the program's first top-level window (median of N runs, after
//       one unmeasured run that warms the caches and the program's own files, unless
//       --warm 0);
//       then in each session: idle CPU and PSS on the first screen; with --drive click,
//       a click at X,Y (window coordinates; several are clicked in turn, two seconds
//       apart, for a screen opened from another) and idle CPU on the screen it opens; with
//       --drive keys or click, key-to-screen latency (XTest press to the first damage of
//       the window) over N keys, and PSS after them; with --drive open, the click and then
//       idle CPU and PSS on the screen it opens (also its anonymous and shared-memory part
//       alone), and no keys.
//   fqprobe locate --dump FILE --object PATH[;PATH...] -- PROGRAM ARGS...
//       prints the centre "X,Y" of a scene-dump object once it is fully shown; of several,
//       each but the last is clicked once found, and the centres are printed as "X,Y;X,Y".
//   fqprobe table --results DIR [--micro FILE] [--peers]
//       prints the benchmark table from the files that measure and fqbench wrote.
//
// With FQPROBE_TRACE set, it prints what it sees while a program starts, and each key's
// delay.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/probe/Arguments.h"
#include "bench/probe/Process.h"
#include "bench/probe/XWatch.h"

namespace probe {
namespace {

// The key pressed for latency: AC01, "a" under a US layout, a letter in every layout.
constexpr int latencyKeycode = 38;
constexpr int smallestWindow = 64;

double median(std::vector<double> values) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The nearest-rank percentile.
double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const size_t rank =
        static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

void pump(XWatch& x, double seconds) {
    x.watch(now() + seconds, [](const Seen&) { return true; });
}

// A started program and its first top-level window.
struct Launch {
    std::unique_ptr<Process> process;
    Window window = 0;
    Box box;
    double firstFrameSeconds = 0;  // from just before exec
};

// Starts the program and waits for its first frame: drawing that covers half of the
// first top-level window it maps, counted on a grid of 8-pixel cells, after which the
// window shows more than one colour.
Launch launch(XWatch& x, const std::vector<std::string>& program, const std::string& log,
              double timeout = 60) {
    Launch started;
    started.process = std::make_unique<Process>(program, log);
    constexpr int cell = 8;
    std::vector<bool> covered;
    int columns = 0, rows = 0, coveredCount = 0;
    double nextLook = 0;
    const bool trace = std::getenv("FQPROBE_TRACE") != nullptr;
    const bool framed = x.watch(started.process->startedAt() + timeout, [&](const Seen& seen) {
        if (trace) {
            std::fprintf(stderr, "%8.2f ms %s %d,%d %dx%d\n",
                         (seen.time - started.process->startedAt()) * 1000,
                         seen.kind == Seen::Kind::Mapped ? "mapped" : "damage", seen.box.x,
                         seen.box.y, seen.box.w, seen.box.h);
        }
        if (seen.kind == Seen::Kind::Mapped) {
            if (started.window == 0 && seen.box.w >= smallestWindow &&
                seen.box.h >= smallestWindow) {
                started.window = seen.window;
                started.box = seen.box;
                columns = (seen.box.w + cell - 1) / cell;
                rows = (seen.box.h + cell - 1) / cell;
                covered.assign(static_cast<size_t>(columns * rows), false);
            }
            return true;
        }
        if (started.window == 0 || !seen.box.intersects(started.box)) return true;
        const int left = std::max(0, (seen.box.x - started.box.x) / cell);
        const int top = std::max(0, (seen.box.y - started.box.y) / cell);
        const int right =
            std::min(columns, (seen.box.x + seen.box.w - started.box.x + cell - 1) / cell);
        const int bottom =
            std::min(rows, (seen.box.y + seen.box.h - started.box.y + cell - 1) / cell);
        for (int row = top; row < bottom; ++row) {
            for (int column = left; column < right; ++column) {
                const size_t index = static_cast<size_t>(row * columns + column);
                if (!covered[index]) {
                    covered[index] = true;
                    ++coveredCount;
                }
            }
        }
        if (2 * coveredCount < columns * rows) return true;
        // A window's background, painted by the server when it is mapped, is no frame;
        // looking costs time, so a look follows a failed one only after 5 ms.
        if (seen.time < nextLook) return true;
        if (x.showsOneColour(started.box)) {
            nextLook = now() + 0.005;
            return true;
        }
        started.firstFrameSeconds = seen.time - started.process->startedAt();
        return false;
    });
    if (!framed) {
        const bool alive = started.process->running();
        throw std::runtime_error(program[0] +
                                 (alive ? " drew no first frame within " +
                                              std::to_string(static_cast<int>(timeout)) + " s"
                                        : " exited before its first frame") +
                                 " (see " + log + ")");
    }
    return started;
}

// The share of one core that the program used over a span of seconds.
double idlePercent(XWatch& x, Process& process, double seconds) {
    const double cpuBefore = process.cpuSeconds();
    const double before = now();
    pump(x, seconds);
    return 100 * (process.cpuSeconds() - cpuBefore) / (now() - before);
}

// Times of drawing that no key caused, to tell when a periodic redraw (a blinking
// cursor) is due, so that a key is never pressed just before one.
class PeriodicDrawing {
  public:
    void saw(double time) {
        if (!times_.empty() && time - times_.back() < 0.01) return;
        times_.push_back(time);
        if (times_.size() > 6) times_.erase(times_.begin());
    }
    void forget() { times_.clear(); }
    // The next time such drawing is due, when it has a steady period.
    std::optional<double> nextDue(double after) const {
        if (times_.size() < 3) return std::nullopt;
        std::vector<double> gaps;
        for (size_t i = 1; i < times_.size(); ++i) gaps.push_back(times_[i] - times_[i - 1]);
        const double period = median(gaps);
        if (period < 0.05) return std::nullopt;
        double due = times_.back();
        while (due <= after) due += period;
        return due;
    }

  private:
    std::vector<double> times_;
};

// Presses the latency key count times, each after the window has been still for a while,
// and answers the delays from each press to the first damage of the window, in ms.
std::vector<double> keyLatencies(XWatch& x, const Launch& app, int count) {
    std::vector<double> delays;
    PeriodicDrawing periodic;
    int unanswered = 0;
    const auto quiet = [&](double seconds) {
        double last = now();
        while (true) {
            bool drawn = false;
            x.watch(last + seconds, [&](const Seen& seen) {
                if (seen.kind != Seen::Kind::Damage || !seen.box.intersects(app.box)) return true;
                periodic.saw(seen.time);
                drawn = true;
                last = seen.time;
                return false;
            });
            if (!drawn) return;
        }
    };
    for (int i = 0; i < count; ++i) {
        quiet(0.06);
        if (auto due = periodic.nextDue(now()); due && *due - now() < 0.03) {
            x.watch(*due + 0.02, [&](const Seen& seen) {
                if (seen.kind == Seen::Kind::Damage) periodic.saw(seen.time);
                return true;
            });
            quiet(0.03);
        }
        const double pressed = now();
        x.pressKey(latencyKeycode);
        std::optional<double> answered;
        x.watch(pressed + 1.0, [&](const Seen& seen) {
            if (seen.kind != Seen::Kind::Damage || !seen.box.intersects(app.box)) return true;
            answered = seen.time;
            return false;
        });
        // Drawing right after the answer (a second pass of the same frame) belongs to it.
        x.watch(now() + 0.02, [](const Seen&) { return true; });
        x.releaseKey(latencyKeycode);
        if (answered) {
            delays.push_back((*answered - pressed) * 1000);
            if (std::getenv("FQPROBE_TRACE") != nullptr)
                std::fprintf(stderr, "key %d: %.2f ms\n", i, delays.back());
        } else if (++unanswered > 3) {
            throw std::runtime_error("the window did not redraw for the keys it was sent");
        }
    }
    return delays;
}

Arguments parse(int argc, char** argv, int first) {
    Arguments parsed;
    for (int i = first; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") {
            parsed.program.assign(argv + i + 1, argv + argc);
            break;
        }
        if (argument == "--peers") {
            parsed.options.emplace(argument, "1");
        } else if (argument.starts_with("--") && i + 1 < argc) {
            parsed.options[argument] = argv[++i];
        } else {
            throw std::runtime_error("unexpected argument " + argument);
        }
    }
    return parsed;
}

int measure(const Arguments& arguments) {
    const std::string out = arguments.get("--out");
    const std::string logs = arguments.get("--log", ".");
    const int runs = std::stoi(arguments.get("--runs", "7"));
    const int sessions = std::stoi(arguments.get("--sessions", "3"));
    const int keys = std::stoi(arguments.get("--keys", "60"));
    const double idleSeconds = std::stod(arguments.get("--idle", "10"));
    const std::string drive = arguments.get("--drive", "none");
    const std::string clickAt = arguments.get("--click");
    if (out.empty() || arguments.program.empty())
        throw std::runtime_error("measure needs --out and a program");
    // One click, or several in turn ("X,Y;X,Y"): a screen opened from another.
    std::vector<std::pair<int, int>> clicks;
    for (size_t start = 0; start < clickAt.size();) {
        size_t end = clickAt.find(';', start);
        if (end == std::string::npos) end = clickAt.size();
        int clickX = 0, clickY = 0;
        if (std::sscanf(clickAt.substr(start, end - start).c_str(), "%d,%d", &clickX, &clickY) == 2)
            clicks.emplace_back(clickX, clickY);
        start = end + 1;
    }
    if ((drive == "click" || drive == "open") && clicks.empty()) {
        throw std::runtime_error("--drive " + drive + " needs --click X,Y");
    }

    XWatch x;
    const auto clickThrough = [&](const Launch& app) {
        for (const auto& [clickX, clickY] : clicks) {
            x.click(app.box.x + clickX, app.box.y + clickY);
            pump(x, 2.0);
        }
    };
    const std::string log = logs + "/program.log";
    std::ofstream results(out);
    const auto write = [&](const std::string& key, double value) {
        results << key << ' ' << value << '\n';
        results.flush();
    };

    // A first run warms the caches and lets the program make its files, as any run
    // after the first install would find them; --warm 0 leaves it out when an earlier
    // call has made it.
    if (arguments.get("--warm", "1") != "0") {
        Launch warm = launch(x, arguments.program, log);
        x.settle(1.0, now() + 10);
        warm.process->stop();
    }
    std::vector<double> startups;
    for (int run = 0; run < runs; ++run) {
        Launch started = launch(x, arguments.program, log);
        startups.push_back(started.firstFrameSeconds * 1000);
        started.process->stop();
        pump(x, 0.2);
    }
    if (!startups.empty()) write("startup_ms", median(startups));

    std::vector<double> menuCpu, typingCpu, menuPss, typedPss, delays, openedCpu, openedPss,
        openedOwnPss;
    for (int session = 0; session < sessions; ++session) {
        Launch app = launch(x, arguments.program, log);
        x.settle(0.5, now() + 5);
        pump(x, 1.0);
        menuPss.push_back(app.process->pssMiB());
        menuCpu.push_back(idlePercent(x, *app.process, idleSeconds));
        if (drive == "click") {
            clickThrough(app);
            typingCpu.push_back(idlePercent(x, *app.process, idleSeconds));
        }
        if (drive == "open") {
            clickThrough(app);
            openedCpu.push_back(idlePercent(x, *app.process, idleSeconds));
            openedPss.push_back(app.process->pssMiB());
            // The part of it that is the program's own: what its libraries' pages count
            // depends on how many other processes share them at that moment.
            openedOwnPss.push_back(app.process->rollupMiB("Pss_Anon:") +
                                   app.process->rollupMiB("Pss_Shmem:"));
        }
        if (drive == "keys" || drive == "click") {
            x.focus(app.window);
            const std::vector<double> measured = keyLatencies(x, app, keys);
            delays.insert(delays.end(), measured.begin(), measured.end());
            pump(x, 0.5);
            typedPss.push_back(app.process->pssMiB());
        }
        if (!app.process->running())
            throw std::runtime_error(arguments.program[0] + " exited during a session");
        app.process->stop();
    }
    if (!menuCpu.empty()) {
        write("cpu_menu_percent", median(menuCpu));
        write("pss_menu_mib", median(menuPss));
    }
    if (!typingCpu.empty()) write("cpu_typing_percent", median(typingCpu));
    if (!openedCpu.empty()) {
        write("cpu_opened_percent", median(openedCpu));
        write("pss_opened_mib", median(openedPss));
        write("pss_own_opened_mib", median(openedOwnPss));
    }
    if (!delays.empty()) {
        write("latency_median_ms", median(delays));
        write("latency_p95_ms", percentile(delays, 0.95));
        write("latency_keys", static_cast<double>(delays.size()));
        write("pss_typed_mib", median(typedPss));
    }
    return 0;
}

int locate(const Arguments& arguments) {
    const std::string dumpPath = arguments.get("--dump");
    // One object, or several separated by ";": each but the last is clicked once found,
    // as the screen of the next one opens from it. The centres are printed in the form
    // that measure's --click takes.
    std::vector<std::string> paths;
    const std::string objects = arguments.get("--object");
    for (size_t start = 0; start <= objects.size();) {
        size_t end = objects.find(';', start);
        if (end == std::string::npos) end = objects.size();
        paths.push_back(objects.substr(start, end - start));
        start = end + 1;
    }
    XWatch x;
    Launch app = launch(x, arguments.program, arguments.get("--log", "/dev/null"));
    const double deadline = now() + 20;
    std::string found;
    size_t next = 0;
    while (now() < deadline && next < paths.size()) {
        pump(x, 0.05);
        std::ifstream file(dumpPath);
        if (!file) continue;
        const nlohmann::json dump = nlohmann::json::parse(file, nullptr, false);
        if (dump.is_discarded()) continue;
        for (const auto& object : dump["objects"]) {
            if (object["path"] != paths[next] || !object["visible"].get<bool>() ||
                object["opacity"].get<double>() < 1) {
                continue;
            }
            const auto& rect = object["rect"];
            const int centreX = static_cast<int>(rect[0].get<double>() + rect[2].get<double>() / 2);
            const int centreY = static_cast<int>(rect[1].get<double>() + rect[3].get<double>() / 2);
            found += (found.empty() ? "" : ";") + std::to_string(centreX) + "," +
                     std::to_string(centreY);
            if (++next < paths.size()) x.click(app.box.x + centreX, app.box.y + centreY);
            break;
        }
    }
    if (next < paths.size())
        throw std::runtime_error("no shown object " + paths[next] + " in " + dumpPath);
    std::cout << found << '\n';
    return 0;
}

}  // namespace
}  // namespace probe

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        const probe::Arguments arguments = probe::parse(argc, argv, 2);
        if (command == "measure") return probe::measure(arguments);
        if (command == "locate") return probe::locate(arguments);
        if (command == "table") return probe::table(arguments);
        std::cerr << "usage: fqprobe measure|locate|table ... (see the top of Probe.cpp)\n";
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "fqprobe: " << failure.what() << '\n';
        return 1;
    }
}
