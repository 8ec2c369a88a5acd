-- Finished levels and exams as the app sends them. device_id is made on the device; a
-- repeat of one is ignored.
CREATE TABLE levels (
    student_id bigint NOT NULL REFERENCES students ON DELETE CASCADE,
    device_id text NOT NULL,
    finished_at timestamptz NOT NULL,
    category text NOT NULL,
    level_i integer NOT NULL,
    layout text NOT NULL,
    physical boolean NOT NULL,
    seconds double precision NOT NULL,
    right_keys integer NOT NULL,
    total_keys integer NOT NULL,
    net_cpm double precision,  -- NULL when the level has too few key intervals
    keys jsonb NOT NULL,
    received_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (student_id, device_id)
);
CREATE INDEX levels_student_time ON levels (student_id, finished_at DESC);

CREATE TABLE exams (
    student_id bigint NOT NULL REFERENCES students ON DELETE CASCADE,
    device_id text NOT NULL,
    finished_at timestamptz NOT NULL,
    passage_title text NOT NULL,
    minutes integer NOT NULL,
    penalty double precision NOT NULL,
    gross double precision NOT NULL,
    errors integer NOT NULL,
    net double precision NOT NULL,
    words integer NOT NULL,
    error_share double precision NOT NULL,
    verdict text NOT NULL,
    wrong_words jsonb NOT NULL,
    received_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (student_id, device_id)
);
CREATE INDEX exams_student_time ON exams (student_id, finished_at DESC);
CREATE INDEX exams_student_net ON exams (student_id, net DESC);

-- Per key and per confusion, summed as levels arrive: the student's heat map reads these.
CREATE TABLE student_keys (
    student_id bigint NOT NULL REFERENCES students ON DELETE CASCADE,
    expected text NOT NULL,
    presses bigint NOT NULL,
    errors bigint NOT NULL,
    timed bigint NOT NULL,
    seconds double precision NOT NULL,
    PRIMARY KEY (student_id, expected)
);

CREATE TABLE student_confusions (
    student_id bigint NOT NULL REFERENCES students ON DELETE CASCADE,
    expected text NOT NULL,
    given text NOT NULL,
    count bigint NOT NULL,
    PRIMARY KEY (student_id, expected, given)
);
