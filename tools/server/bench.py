#!/usr/bin/env python3
"""The class service under load, over loopback, on a PostgreSQL cluster of its own:
2,000 simulated students each sending 50 levels in batches (uploads a second, p50 and
p99, nothing lost or doubled), then a class table of 40 students with a year of history
(200,000 levels) and one student's page, each asked many times."""

import argparse
import concurrent.futures
import http.client
import json
import os
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "server"))
os.environ.setdefault("FQ_SERVER", os.path.join(ROOT, "build/release/server/fqtype-server"))
import test_api  # noqa: E402
from postgres import Cluster  # noqa: E402

KEYS = [{"expected": c, "given": c, "sincePrevious": 0 if i == 0 else 0.2}
        for i, c in enumerate("asdfghjklş" * 4)]


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def timed(client, method, path, body=None):
    started = time.perf_counter()
    status, answer, _ = client.request(method, path, body)
    return status, answer, (time.perf_counter() - started) * 1000


def uploads(service, teacher, students, levels, batch):
    code = teacher.request("POST", "/api/classes", {"name": "yük"})[1]["code"]

    def student(index):
        client = test_api.Client(service, f"10.{index // 250 % 250}.{index % 250}.1")
        client.join(code, f"Öğrenci {index}")
        times = []
        for first in range(0, levels, batch):
            records = [dict(test_api.level(f"s{index}-{n}", right=38, total=40, keys=KEYS))
                       for n in range(first, first + batch)]
            status, answer, ms = timed(client, "POST", "/api/results", {"results": records})
            assert status == 200 and len(answer["accepted"]) == batch, (status, answer)
            times.append(ms)
        return times

    started = time.perf_counter()
    with concurrent.futures.ThreadPoolExecutor(32) as pool:
        times = [t for each in pool.map(student, range(students)) for t in each]
    seconds = time.perf_counter() - started
    stored = int(test_api.cluster.sql(
        "SELECT count(*) FROM levels WHERE device_id LIKE 's%-%'"))
    print(f"uploads: {students} students x {levels} levels in batches of {batch}: "
          f"{len(times) / seconds:.0f} requests/s, {stored / seconds:.0f} levels/s, "
          f"p50 {percentile(times, 0.5):.1f} ms, p99 {percentile(times, 0.99):.1f} ms; "
          f"stored {stored} of {students * levels}")
    return stored == students * levels


def reads(service, teacher, rounds):
    made = teacher.request("POST", "/api/classes", {"name": "yıl"})[1]
    for index in range(40):
        test_api.Client(service).join(made["code"], f"Sınıf {index}")
    # A year of history written straight into the tables: 5,000 levels a student.
    test_api.cluster.sql(f"""
        INSERT INTO levels (student_id, device_id, finished_at, category, level_i, layout,
            physical, seconds, right_keys, total_keys, net_cpm, keys)
        SELECT s.id, 'y' || n, now() - (n * interval '105 minutes'), 'orta', n % 30, 'F',
            true, 30, 90, 100, 150 + n % 50, '[]'::jsonb
        FROM students s, generate_series(1, 5000) n WHERE s.class_id = {made['id']};
        UPDATE students SET levels = 5000, keys = 500000, right_keys = 450000,
            seconds = 150000, last_active = now() WHERE class_id = {made['id']};
        ANALYZE""")
    table = [timed(teacher, "GET", f"/api/classes/{made['id']}/students")[2] for _ in range(rounds)]
    rows = teacher.request("GET", f"/api/classes/{made['id']}/students")[1]
    page = [timed(teacher, "GET", f"/api/students/{rows[0]['id']}")[2] for _ in range(rounds)]
    print(f"class table, 40 students, 200,000 levels: p50 {statistics.median(table):.1f} ms, "
          f"p99 {percentile(table, 0.99):.1f} ms")
    print(f"a student's page, 5,000 levels: p50 {statistics.median(page):.1f} ms, "
          f"p99 {percentile(page, 0.99):.1f} ms")
    return percentile(table, 0.5) < 50 and percentile(page, 0.5) < 50


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--students", type=int, default=2000)
    parser.add_argument("--levels", type=int, default=50)
    parser.add_argument("--batch", type=int, default=10)
    parser.add_argument("--rounds", type=int, default=50)
    arguments = parser.parse_args()
    test_api.cluster = Cluster()
    try:
        service = test_api.Service("--joins-per-address", "100000", "--joins-per-class",
                                   "100000", "--threads", "32")
        try:
            test_api.add_teacher("bench@okul.example")
            teacher = test_api.Client(service)
            teacher.sign_in("bench@okul.example")
            ok = uploads(service, teacher, arguments.students, arguments.levels, arguments.batch)
            ok = reads(service, teacher, arguments.rounds) and ok
        finally:
            service.close()
    finally:
        test_api.cluster.close()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
