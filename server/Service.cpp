/*
 * Serves the HTTP API for teachers and students, and the dashboard's files when there is a folder
 * for them. The constructor makes the server and registers everything through route; bind must
 * then succeed before serve, which blocks until stop. A request passes the CORS step, then its
 * handler, which the handle wrapper runs with a database connection and whose exceptions it turns
 * into error answers. Teachers are known by a session cookie and students by a bearer token, both
 * looked up by digest. Handlers keep no session state in memory: sessions, tokens and attempt
 * counts live in the database.
 */
#include "server/Service.h"

#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "server/Database.h"
#include "server/Fields.h"
#include "server/Reports.h"
#include "server/Results.h"
#include "server/Secrets.h"

namespace server {

namespace {

using nlohmann::json;

// A request body larger than this is refused with 413 before it is read.
constexpr size_t mostBodyBytes = 1 << 20;
// Set at sign-in, cleared at sign-out and read by cookieToken, all through this one name.
constexpr const char* sessionCookie = "fqsession";

// Thrown by a handler or its helpers to end the request with this status and message. It does not
// derive from std::exception, so the handle wrapper needs its own catch for it.
struct Refusal {
    int status;
    std::string message;
};

void answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json; charset=utf-8");
}

// Reads the first group of the route's pattern, which must be digits only. The limit of 18 digits
// keeps std::stoll from overflowing: 18 nines fit in 64 bits, while some 19-digit numbers do not.
// A longer id is answered as not found.
int64_t idParameter(const httplib::Request& request) {
    const std::string text = request.matches[1];
    if (text.empty() || text.size() > 18) throw Refusal{404, "not found"};
    return std::stoll(text);
}

// Walks the Cookie header part by part and answers the value of the session cookie, or an empty
// string. In a=1; fqsession=ab the first part is passed over and the second gives ab.
std::string cookieToken(const httplib::Request& request) {
    const std::string cookies = request.get_header_value("Cookie");
    const std::string wanted = std::string(sessionCookie) + "=";
    size_t at = 0;
    while (at < cookies.size()) {
        // The last part has no semicolon; find then gives npos and the length is used, so the loop
        // ends after it.
        const size_t end = std::min(cookies.find(';', at), cookies.size());
        std::string part = cookies.substr(at, end - at);
        // Drops the space after a semicolon. Matching from the start of the part keeps a cookie
        // such as xfqsession from being taken for this one.
        part.erase(0, part.find_first_not_of(' '));
        if (part.rfind(wanted, 0) == 0) return part.substr(wanted.size());
        at = end + 1;
    }
    return {};
}

// The prefix must match exactly, with its capital B and one space. Anything else gives an empty
// token, which signedIn refuses with 401.
std::string bearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    return header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
}

// The row that query ($1: the token's digest) finds for a session cookie or a student's
// token; a missing or unknown one is refused with 401.
Result signedIn(Connection& db, const std::string& token, const char* query) {
    if (token.empty()) throw Refusal{401, "sign in or join first"};
    auto rows = db.exec(query, {secrets::digestOf(token)});
    if (rows.rows() == 0) throw Refusal{401, "unknown or expired session or token"};
    return rows;
}

// Counts one attempt in bucket's current minute; false once there were more than limit.
bool withinLimit(Connection& db, const std::string& bucket, int limit) {
    // Adding and reading in one statement gives simultaneous requests different counts. The first
    // attempt of a minute gets 1; with a limit of 20 the twentieth passes and the twenty-first
    // does not. The count starts afresh at each clock minute.
    const auto hits = db.exec(
        "INSERT INTO rate_hits (bucket, window_start, hits) VALUES ($1, "
        "date_trunc('minute', now()), 1) ON CONFLICT (bucket, window_start) DO UPDATE SET "
        "hits = rate_hits.hits + 1 RETURNING hits",
        {bucket});
    return hits.integer(0, 0) <= limit;
}

}  // namespace

// A certificate makes this an HTTPS server, otherwise plain HTTP. route comes last because it
// registers its handlers on http_.
Service::Service(const Options& options, Pool& pool) : options_(options), pool_(pool) {
    if (!options.certificate.empty())
        http_ =
            std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.key.c_str());
    else
        http_ = std::make_unique<httplib::Server>();
    route();
}

// Defined here, where httplib.h makes the server's type complete, as deleting it requires.
Service::~Service() = default;

// Takes the port without accepting requests yet, and answers the port number or -1. A server that
// could not be set up, for example with a certificate that cannot be loaded, also gives -1.
int Service::bind() {
    if (!http_->is_valid()) return -1;
    // The library listens with a backlog of 5, which makes a burst of connections wait a
    // second for a retried handshake; the socket it made is asked again for a full one.
    auto listening = std::make_shared<socket_t>(INVALID_SOCKET);
    // The server keeps this callback after bind returns, so it shares ownership of listening and
    // does not refer to a local variable.
    http_->set_socket_options([listening](socket_t socket) {
        // A callback of our own replaces the library's, so its default options are set here first.
        httplib::default_socket_options(socket);
        *listening = socket;
    });
    // Port 0 lets the system choose a free port, and the chosen number is answered.
    const int port = options_.port == 0 ? http_->bind_to_any_port(options_.host)
                     : http_->bind_to_port(options_.host, options_.port) ? options_.port
                                                                         : -1;
    if (port >= 0 && *listening != INVALID_SOCKET) ::listen(*listening, SOMAXCONN);
    return port;
}

// Blocks while requests are served. bind must have succeeded before.
bool Service::serve() {
    return http_->listen_after_bind();
}

// Makes a running serve return; it is called from another thread or from a handler, as serve holds
// its own.
void Service::stop() {
    http_->stop();
}

// Registers settings, helpers and handlers once, before the server listens. The lambdas stay in
// the server after this function returns, so they copy the helpers they use; options and pool are
// references to objects outside this function and may be captured by reference.
void Service::route() {
    auto& http = *http_;
    const Options& options = options_;
    Pool& pool = pool_;
    const bool secure = !options.certificate.empty();
    const int threads = options.threads;
    // The library calls this when it starts listening, and deletes the queue it gets.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http.set_payload_max_length(mostBodyBytes);
    http.set_default_headers({{"X-Content-Type-Options", "nosniff"},
                              {"X-Frame-Options", "DENY"},
                              {"Referrer-Policy", "no-referrer"},
                              {"Cache-Control", "no-store"}});
    // Method, path, status and address: never a header, a query or a body, which may
    // carry a password, a token or a cookie.
    http.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::fprintf(stderr, "%s %s %d %s\n", request.method.c_str(), request.path.c_str(),
                     response.status, request.remote_addr.c_str());
    });

    // The client's address as used in the attempt limits. Without trustProxy the header is
    // ignored, since a client can write anything in it.
    const auto address = [&options](const httplib::Request& request) {
        if (!options.trustProxy || !request.has_header("X-Forwarded-For"))
            return request.remote_addr;
        // The proxy appends the address it saw last.
        std::string forwarded = request.get_header_value("X-Forwarded-For");
        // Of a, b only b is kept; earlier entries may come from the client itself. Without a comma
        // rfind gives npos, and adding 1 wraps to 0, so the whole value is kept.
        forwarded = forwarded.substr(forwarded.rfind(',') + 1);
        forwarded.erase(0, forwarded.find_first_not_of(' '));
        // The address becomes part of a bucket's key, so its length is limited.
        return forwarded.substr(0, 64);
    };

    // The app's own page may call the student's part of the API from its origin; no other
    // origin gets a CORS header, and none is ever sent with credentials.
    http.set_pre_routing_handler(
        [&options](const httplib::Request& request, httplib::Response& response) {
            const std::string origin = request.get_header_value("Origin");
            // With no origin configured, a request without an Origin header would compare equal;
            // the first test keeps that from counting as allowed.
            const bool allowed = !origin.empty() && origin == options.origin;
            if (allowed) {
                response.set_header("Access-Control-Allow-Origin", origin);
                // Tells caches that the answer depends on the Origin header.
                response.set_header("Vary", "Origin");
            }
            // Other methods go on to their handlers whatever their origin. Without the header
            // above, a browser does not let a page of another origin read the answer.
            if (request.method != "OPTIONS") return httplib::Server::HandlerResponse::Unhandled;
            // A preflight ends here, before any handler: 204 for the app's page, 403 for others.
            response.status = allowed ? 204 : 403;
            if (allowed) {
                response.set_header("Access-Control-Allow-Methods", "GET, POST");
                response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
                response.set_header("Access-Control-Max-Age", "600");
            }
            return httplib::Server::HandlerResponse::Handled;
        });

    // Every handler runs through this: a refusal or a bad body is a 4xx, a lost database a
    // 503, anything else a 500 with only its kind logged.
    using Body = std::function<void(const httplib::Request&, httplib::Response&, Connection&)>;
    // Wraps a handler so that it gets a connection from the pool and may simply throw. body is
    // copied into the returned function, which lives as long as the route. The catch for
    // std::exception has to stay last, because BadRequest is one too and would be answered with
    // 500.
    const auto handle = [&pool](Body body) {
        return [&pool, body](const httplib::Request& request, httplib::Response& response) {
            try {
                pool.run([&](Connection& db) { body(request, response, db); });
            } catch (const Refusal& refusal) {
                answer(response, refusal.status, {{"error", refusal.message}});
            } catch (const BadRequest& bad) {
                answer(response, 400, {{"error", bad.what()}});
            } catch (const DatabaseError& error) {
                std::fprintf(stderr, "database error %s on %s\n", error.state.c_str(),
                             request.path.c_str());
                answer(response, error.lost ? 503 : 500, {{"error", "database unavailable"}});
            } catch (const std::exception&) {
                std::fprintf(stderr, "failure on %s\n", request.path.c_str());
                answer(response, 500, {{"error", "internal error"}});
            }
        };
    };

    // Answers the teacher's id and e-mail. An expired session finds no row, even while it still
    // waits to be deleted, and is refused like an unknown one.
    const auto teacherOf = [](const httplib::Request& request, Connection& db) {
        const auto rows = signedIn(
            db, cookieToken(request),
            "SELECT s.teacher_id, t.email FROM sessions s JOIN teachers t ON t.id = s.teacher_id "
            "WHERE s.digest = $1 AND s.expires_at > now()");
        return std::pair(rows.integer(0, 0), rows.text(0, 1));
    };
    // Used by the routes with a class id in their path. The session is checked before the id, so a
    // visitor who is not signed in gets 401 whatever the id is.
    const auto ownedClass = [teacherOf](const httplib::Request& request, Connection& db) {
        const int64_t teacher = teacherOf(request, db).first;
        const int64_t classId = idParameter(request);
        const auto rows = db.exec("SELECT 1 FROM classes WHERE id = $1 AND teacher_id = $2",
                                  {std::to_string(classId), std::to_string(teacher)});
        // Another teacher's class is answered as one that does not exist.
        if (rows.rows() == 0) throw Refusal{404, "no such class"};
        return classId;
    };
    // Answers the student's id, name and class name. There is no expiry in this query: a token
    // works as long as its student's row holds the digest.
    const auto studentOf = [](const httplib::Request& request, Connection& db) {
        const auto rows = signedIn(
            db, bearerToken(request),
            "SELECT s.id, s.name, c.name FROM students s JOIN classes c ON c.id = s.class_id "
            "WHERE s.digest = $1");
        return std::tuple(rows.integer(0, 0), rows.text(0, 1), rows.text(0, 2));
    };

    // A made-up hash to check a password against when the e-mail is unknown, so the answer
    // takes as long as for a known one.
    const auto decoy = std::make_shared<std::string>(secrets::passwordHash(secrets::newToken()));

    http.Post(
        "/api/teacher/session",
        handle([&options, address, decoy, secure](const httplib::Request& request,
                                                  httplib::Response& response, Connection& db) {
            const json body = parsedBody(request.body);
            std::string email = textField(body, "email", 254);
            // One spelling serves both the attempt count and the lookup, so changing capitals does
            // not open a fresh bucket. The teachers table must hold its e-mails in lower case for
            // the lookup to match.
            for (auto& c : email)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const std::string password = rawTextField(body, "password", 1024);
            // Old counts and expired sessions are cleared at each sign-in attempt. Only the
            // current minute is ever counted, so rows ten minutes old can go.
            db.exec("DELETE FROM rate_hits WHERE window_start < now() - interval '10 minutes'");
            db.exec("DELETE FROM sessions WHERE expires_at < now()");
            // Both limits come before the password check, which is slow by design. When the
            // address is over its limit, the second test is not run, so those attempts do not use
            // up the account's allowance.
            if (!withinLimit(db, "sign-in address " + address(request),
                             options.signInsPerAddress) ||
                !withinLimit(db, "sign-in account " + email, options.signInsPerAccount))
                throw Refusal{429, "too many attempts: try again in a minute"};
            const auto rows =
                db.exec("SELECT id, password_hash FROM teachers WHERE email = $1", {email});
            const bool known = rows.rows() == 1;
            // The check runs for an unknown e-mail too, against the decoy. Returning early when
            // known is false would undo the equal timing.
            const bool matches =
                secrets::passwordMatches(known ? rows.text(0, 1) : *decoy, password);
            // Both cases give the same message, so the answer does not tell whether the e-mail
            // exists.
            if (!known || !matches) throw Refusal{401, "wrong e-mail or password"};
            // The token itself goes only into the cookie; the database gets its digest.
            const std::string token = secrets::newToken();
            db.exec(
                "INSERT INTO sessions (digest, teacher_id, expires_at) VALUES ($1, $2, "
                "now() + make_interval(hours => $3))",
                {secrets::digestOf(token), rows.text(0, 0), std::to_string(options.sessionHours)});
            // Max-Age lasts as long as the stored session: 12 hours are 43200 seconds. HttpOnly
            // keeps the cookie from scripts, and Secure is added only when this server itself runs
            // HTTPS.
            response.set_header("Set-Cookie", std::string(sessionCookie) + "=" + token +
                                                  "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" +
                                                  std::to_string(options.sessionHours * 3600) +
                                                  (secure ? "; Secure" : ""));
            answer(response, 200, {{"email", email}});
        }));
    http.Get("/api/teacher/session",
             handle([teacherOf](const httplib::Request& request, httplib::Response& response,
                                Connection& db) {
                 answer(response, 200, {{"email", teacherOf(request, db).second}});
             }));
    // Signing out needs no valid session: with none, or an expired one, the answer is the same and
    // the cookie is cleared anyway. The name and Path must match those set at sign-in for the
    // browser to drop it.
    http.Delete(
        "/api/teacher/session",
        handle([](const httplib::Request& request, httplib::Response& response, Connection& db) {
            const std::string token = cookieToken(request);
            if (!token.empty())
                db.exec("DELETE FROM sessions WHERE digest = $1", {secrets::digestOf(token)});
            response.set_header("Set-Cookie", std::string(sessionCookie) +
                                                  "=; Path=/; HttpOnly; SameSite=Strict; "
                                                  "Max-Age=0");
            answer(response, 200, json::object());
        }));

    http.Get(
        "/api/classes", handle([teacherOf](const httplib::Request& request,
                                           httplib::Response& response, Connection& db) {
            // Counting in a subquery keeps classes without students in the list, with 0. A class
            // closed to joining has no code and gets null.
            const auto rows = db.exec(
                "SELECT c.id, c.name, c.code, (SELECT count(*) FROM students s WHERE "
                "s.class_id = c.id) FROM classes c WHERE c.teacher_id = $1 ORDER BY c.id",
                {std::to_string(teacherOf(request, db).first)});
            json classes = json::array();
            for (int i = 0; i < rows.rows(); ++i)
                classes.push_back({{"id", rows.integer(i, 0)},
                                   {"name", rows.text(i, 1)},
                                   {"code", rows.isNull(i, 2) ? json() : json(rows.text(i, 2))},
                                   {"students", rows.integer(i, 3)}});
            answer(response, 200, classes);
        }));
    // A fresh code, tried again on the rare clash with another class's.
    const auto newCode = [](Connection& db, const std::string& sql,
                            const std::vector<Param>& rest) {
        // The loop ends by returning or by throwing. 23505 is PostgreSQL's unique violation;
        // attempts 0 to 4 try again and attempt 5 passes the error on, so there are at most six
        // tries. Do not call this inside an open transaction, where the first failure makes the
        // following statements fail too.
        for (int attempt = 0;; ++attempt) {
            const std::string code = secrets::newJoinCode();
            // The code is always $1, and the values of rest follow from $2; the SQL passed in must
            // number them so.
            std::vector<Param> params{code};
            params.insert(params.end(), rest.begin(), rest.end());
            try {
                return std::pair(db.exec(sql, params), code);
            } catch (const DatabaseError& error) {
                if (error.state != "23505" || attempt >= 5) throw;
            }
        }
    };
    http.Post(
        "/api/classes", handle([teacherOf, newCode](const httplib::Request& request,
                                                    httplib::Response& response, Connection& db) {
            // The session is checked before the body is parsed, so an unknown visitor gets 401 and
            // not 400.
            const int64_t teacher = teacherOf(request, db).first;
            const std::string name = textField(parsedBody(request.body), "name", 100);
            const auto [rows, code] = newCode(
                db, "INSERT INTO classes (code, teacher_id, name) VALUES ($1, $2, $3) RETURNING id",
                {std::to_string(teacher), name});
            answer(response, 201, {{"id", rows.integer(0, 0)}, {"name", name}, {"code", code}});
        }));
    http.Post(R"(/api/classes/(\d+)/code)",
              handle([ownedClass, newCode](const httplib::Request& request,
                                           httplib::Response& response, Connection& db) {
                  const int64_t classId = ownedClass(request, db);
                  // The new code replaces the old one, which lets no one in from then on. Students
                  // already in the class are found by their own tokens and are not affected.
                  const auto [rows, code] = newCode(
                      db, "UPDATE classes SET code = $1 WHERE id = $2", {std::to_string(classId)});
                  answer(response, 200, {{"code", code}});
              }));
    http.Delete(R"(/api/classes/(\d+)/code)",
                handle([ownedClass](const httplib::Request& request, httplib::Response& response,
                                    Connection& db) {
                    // In SQL a null equals nothing, so the join query cannot match this class
                    // until it gets a new code.
                    db.exec("UPDATE classes SET code = NULL WHERE id = $1",
                            {std::to_string(ownedClass(request, db))});
                    answer(response, 200, {{"code", nullptr}});
                }));
    http.Get(R"(/api/classes/(\d+)/students)",
             handle([ownedClass](const httplib::Request& request, httplib::Response& response,
                                 Connection& db) {
                 answer(response, 200, classStudents(db, ownedClass(request, db)));
             }));
    http.Get(R"(/api/classes/(\d+)/export\.csv)",
             handle([ownedClass](const httplib::Request& request, httplib::Response& response,
                                 Connection& db) {
                 // Checked before the export is built, since classCsv takes any class id it is
                 // given.
                 const int64_t classId = ownedClass(request, db);
                 // A byte-order mark, so a spreadsheet reads the names as UTF-8.
                 response.set_content("\xEF\xBB\xBF" + classCsv(db, classId),
                                      "text/csv; charset=utf-8");
                 // The file is named by the class's number, so no character of a class name has to
                 // be escaped in the header.
                 response.set_header("Content-Disposition", "attachment; filename=\"class-" +
                                                                std::to_string(classId) + ".csv\"");
             }));
    http.Get(R"(/api/students/(\d+))",
             handle([teacherOf, &options](const httplib::Request& request,
                                          httplib::Response& response, Connection& db) {
                 const int64_t teacher = teacherOf(request, db).first;
                 const int64_t student = idParameter(request);
                 // The teacher's id is part of the query, so a student of another teacher is
                 // answered with 404, as if there were none.
                 const auto rows = db.exec(
                     "SELECT s.name, c.id, c.name FROM students s JOIN classes c ON c.id = "
                     "s.class_id WHERE s.id = $1 AND c.teacher_id = $2",
                     {std::to_string(student), std::to_string(teacher)});
                 if (rows.rows() == 0) throw Refusal{404, "no such student"};
                 // studentPage does not check ownership and must come after the test above. The
                 // fields that name the student and the class are then added to its lists.
                 json page = studentPage(db, student, options.timeZone);
                 page["id"] = student;
                 page["name"] = rows.text(0, 0);
                 page["classId"] = rows.integer(0, 1);
                 page["className"] = rows.text(0, 2);
                 answer(response, 200, page);
             }));

    http.Post(
        "/api/join", handle([&options, address](const httplib::Request& request,
                                                httplib::Response& response, Connection& db) {
            const json body = parsedBody(request.body);
            const std::string code = secrets::normalisedJoinCode(rawTextField(body, "code", 40));
            const std::string name = textField(body, "name", 60);
            // Attempts are counted for the typed code whether or not a class has it, so guessing
            // codes uses up the address's limit as well.
            if (!withinLimit(db, "join address " + address(request), options.joinsPerAddress) ||
                !withinLimit(db, "join class " + code, options.joinsPerClass))
                throw Refusal{429, "too many attempts: try again in a minute"};
            // One statement, so a code closed meanwhile lets no one in.
            const std::string token = secrets::newToken();
            // The row is inserted from a SELECT on classes: when no class has the code, nothing is
            // selected, nothing is inserted, and the empty result becomes the 404 below.
            const auto joined = db.exec(
                "INSERT INTO students (class_id, name, digest) SELECT id, $2, $3 FROM classes "
                "WHERE code = $1 RETURNING id, (SELECT name FROM classes WHERE id = class_id)",
                {code, name, secrets::digestOf(token)});
            if (joined.rows() == 0) throw Refusal{404, "no open class has this code"};
            // The only time the token is sent; afterwards the database can recognise it by its
            // digest but not give it back.
            answer(response, 201,
                   {{"token", token},
                    {"studentId", joined.integer(0, 0)},
                    {"className", joined.text(0, 1)}});
        }));
    http.Get("/api/me", handle([studentOf](const httplib::Request& request,
                                           httplib::Response& response, Connection& db) {
                 const auto [id, name, className] = studentOf(request, db);
                 answer(response, 200, {{"name", name}, {"className", className}});
             }));
    http.Post("/api/results", handle([studentOf](const httplib::Request& request,
                                                 httplib::Response& response, Connection& db) {
                  const int64_t student = std::get<0>(studentOf(request, db));
                  // The whole body is checked before the transaction begins, so a bad record is
                  // refused with nothing stored.
                  const auto results = parsedResults(parsedBody(request.body));
                  std::vector<std::string> accepted;
                  // Either every result of the upload is stored with its totals or none is, so
                  // after an error the same upload can be sent again.
                  db.transaction([&] { accepted = storeResults(db, student, results); });
                  answer(response, 200, {{"accepted", accepted}});
              }));

    // Without an existing folder only the API is served. The policy covers the mounted files: they
    // may load only from their own origin, inline scripts and styles are blocked, and no page may
    // frame them.
    if (!options.dashboard.empty() && std::filesystem::is_directory(options.dashboard))
        http.set_mount_point(
            "/", options.dashboard,
            {{"Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'"}});
}

}  // namespace server
