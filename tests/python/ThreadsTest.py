"""Two threads at once: the engine's calls let other Python threads run
while they work, and load sets read with decimal commas on one thread and
with points on another give each thread its own results, as do checks."""

import os
import subprocess
import sys
import textwrap
import threading

import numpy as np
import pytest

import karnwell
from conftest import NUMBER_FIELDS, write_cases

ROUNDS = 4


@pytest.fixture(scope="module")
def komma_file(cases, cases_dir):
    return write_cases(cases_dir / "threads-komma.csv", cases.texts(mark=","), separator=";")


def run_together(*jobs):
    """Runs each job ROUNDS times on a thread of its own, all at once; the
    results of each job, round by round."""
    start = threading.Barrier(len(jobs))
    results = [[] for _ in jobs]
    failures = []

    def work(job, out):
        try:
            start.wait()
            for _ in range(ROUNDS):
                out.append(job())
        except Exception as error:  # reported below, on the test's thread
            failures.append(error)

    threads = [threading.Thread(target=work, args=(job, out)) for job, out in zip(jobs, results)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert not failures
    return results


def test_load_sets_with_both_decimal_marks_at_once(cases_file, komma_file):
    points = karnwell.load_set(cases_file)
    commas = karnwell.load_set(komma_file, decimal_comma=True)
    assert b"84,30;" in commas.csv and b"84.30," in points.csv
    together = run_together(lambda: karnwell.load_set(komma_file, decimal_comma=True),
                            lambda: karnwell.load_set(cases_file))
    for run in together[0]:
        assert (run.csv, run.summary, run.report_html()) == (commas.csv, commas.summary, commas.report_html())
    for run in together[1]:
        assert (run.csv, run.summary, run.report_html()) == (points.csv, points.summary, points.report_html())


def test_checks_beside_a_decimal_comma_load_set(cases, komma_file):
    arguments = {f: cases.given(f) for f in NUMBER_FIELDS}
    alone = karnwell.check(cases.size, cases.material, **arguments)
    texts = karnwell.number_text(alone["von_mises"])
    together = run_together(lambda: karnwell.load_set(komma_file, decimal_comma=True),
                            lambda: karnwell.check(cases.size, cases.material, **arguments),
                            lambda: karnwell.number_text(alone["von_mises"]))
    for result in together[1]:
        for key in alone:
            np.testing.assert_array_equal(result[key], alone[key], err_msg=key)
    for result in together[2]:
        np.testing.assert_array_equal(result, texts)


# A host whose engine call waits for another Python thread: it reads its
# cases (or its size table) from a named pipe that the other thread writes.
# A call that kept the interpreter locked while it waits would wait
# forever, and the host is ended.
WAITING_HOST = textwrap.dedent('''
    import os, sys, threading
    import karnwell

    folder, cases, sizes = sys.argv[1:4]

    def through_pipe(name, data):
        pipe = os.path.join(folder, name)
        os.mkfifo(pipe)
        def write():
            with open(pipe, "wb") as f:
                f.write(data)
        writer = threading.Thread(target=write)
        writer.start()
        return pipe, writer

    with open(cases, "rb") as f:
        pipe, writer = through_pipe("cases", f.read())
    sys.stdout.buffer.write(karnwell.load_set(pipe, name=cases).csv)
    writer.join()
    with open(sizes, "rb") as f:
        pipe, writer = through_pipe("sizes", f.read())
    result = karnwell.check("M12", "Grade 8.8 (up to M16)", 30000, 8000, sizes=pipe)
    writer.join()
    sys.stdout.write("\\n" + karnwell.number_text(result["ms_ultimate"]))
''')


def test_the_engine_lets_other_threads_run_while_it_works(cases_file, tmp_path):
    sizes = os.path.join(karnwell._paths.PACKAGE_DIRECTORY, "BoltData.csv")
    try:
        host = subprocess.run([sys.executable, "-c", WAITING_HOST, tmp_path, cases_file, sizes],
                              capture_output=True, timeout=60, check=False)
    except subprocess.TimeoutExpired:
        pytest.fail("an engine call kept other threads from running")
    assert host.returncode == 0, host.stderr.decode()
    results, ms_ultimate = host.stdout.rsplit(b"\n", 1)
    assert results == karnwell.load_set(cases_file).csv and ms_ultimate == b"-0.55"
