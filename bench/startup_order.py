#!/usr/bin/python3
"""Writes src/app/startup.order: the functions of app.so that run from the runner's start until the
console idles at its sign-in page. The link puts them together at the front of app.so, so that the
start-up makes a few hundred KiB of its code resident instead of most of it.

Runs the console under callgrind on a private Xvfb server, stops it after --seconds (valgrind is
about fifty times slower than the console) and keeps every function of app.so that ran, sorted by
name so that a new list diffs well. Run it again when the start-up path changes much; a stale list
only costs memory, never correctness.

Needs valgrind and python3-xlib (Debian). Usage, from a build directory's parent:
  bench/startup_order.py --build build-rel [--seconds 60]
"""

import argparse
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

from startup import start_xvfb

ORDER_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, 'src', 'app', 'startup.order')
# A line of callgrind_annotate: cost, share, then "file:function [object]".
FUNCTION_LINE = re.compile(r':(\S+) \[([^\]]+)\]$')


def run_under_callgrind(build, seconds, output):
    server, name = start_xvfb()
    environment = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM='xcb')
    environment.pop('DBUS_SESSION_BUS_ADDRESS', None)
    try:
        process = subprocess.Popen(
            ['valgrind', '--tool=callgrind', '--demangle=no', '--callgrind-out-file=' + output,
             os.path.join(build, 'quorvane-admin')],
            env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(seconds)
        if process.poll() is not None:
            sys.exit('the console ended early (exit code %s)' % process.returncode)
        process.send_signal(signal.SIGTERM)
        process.wait(120)
    finally:
        server.terminate()
        server.wait()


def functions_of(profile, library):
    annotated = subprocess.run(['callgrind_annotate', '--threshold=100', profile],
                               capture_output=True, text=True, check=True).stdout
    names = set()
    for line in annotated.splitlines():
        found = FUNCTION_LINE.search(line.rstrip())
        # A bare address is code without a symbol, which the link cannot place.
        if found and os.path.realpath(found.group(2)) == library and not found.group(1).startswith('0x'):
            # callgrind marks a function's recursive levels with 'N.
            names.add(re.sub(r"'\d+$", '', found.group(1)))
    return sorted(names)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--build', default='build-rel', help='an optimised build directory')
    parser.add_argument('--seconds', type=float, default=60, help='how long the console runs under callgrind')
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build)
    library = os.path.realpath(os.path.join(build, 'data', 'app.so'))
    with tempfile.TemporaryDirectory() as scratch:
        profile = os.path.join(scratch, 'callgrind.out')
        run_under_callgrind(build, arguments.seconds, profile)
        names = functions_of(profile, library)
    if not names:
        sys.exit('no function of %s ran' % library)
    with open(ORDER_FILE, 'w') as order:
        order.write('# The functions that run up to the sign-in page, written by bench/startup_order.py.\n')
        order.write('\n'.join(names) + '\n')
    print('%d functions written to %s' % (len(names), os.path.normpath(ORDER_FILE)))


if __name__ == '__main__':
    main()
