-- Teachers, their sign-in sessions, classes with join codes, and the students who joined.
-- Tokens and session cookies are kept only as their SHA-256 digests.
CREATE TABLE teachers (
    id bigserial PRIMARY KEY,
    email text NOT NULL UNIQUE,
    password_hash text NOT NULL,
    created_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE sessions (
    digest text PRIMARY KEY,
    teacher_id bigint NOT NULL REFERENCES teachers ON DELETE CASCADE,
    expires_at timestamptz NOT NULL
);
CREATE INDEX sessions_expiry ON sessions (expires_at);

CREATE TABLE classes (
    id bigserial PRIMARY KEY,
    teacher_id bigint NOT NULL REFERENCES teachers ON DELETE CASCADE,
    name text NOT NULL,
    code text UNIQUE,  -- NULL while joining is closed
    created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX classes_teacher ON classes (teacher_id);

-- A student's totals are kept up to date as results arrive, so the class table reads one
-- row a student however long the history.
CREATE TABLE students (
    id bigserial PRIMARY KEY,
    class_id bigint NOT NULL REFERENCES classes ON DELETE CASCADE,
    name text NOT NULL,
    digest text NOT NULL UNIQUE,
    joined_at timestamptz NOT NULL DEFAULT now(),
    levels integer NOT NULL DEFAULT 0,
    keys bigint NOT NULL DEFAULT 0,
    right_keys bigint NOT NULL DEFAULT 0,
    seconds double precision NOT NULL DEFAULT 0,
    last_active timestamptz
);
CREATE INDEX students_class ON students (class_id);

-- Counters of attempts per bucket (an address or an account) and window.
CREATE TABLE rate_hits (
    bucket text NOT NULL,
    window_start timestamptz NOT NULL,
    hits integer NOT NULL,
    PRIMARY KEY (bucket, window_start)
);
CREATE INDEX rate_hits_window ON rate_hits (window_start);
