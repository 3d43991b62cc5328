#!/usr/bin/python3
"""Start-up benchmark: the console's runner against two yardsticks: a bare Qt Widgets window, and
the same window making one HTTPS request at start (what the update check does: TLS and the
certificate store load in both).

Starts the three programs in rotation on one Xvfb server (started with -noreset, so the
server does not reset between clients) and measures, for each start:
  - first frame: from the start of the process to the first drawing on the screen (the
    X DAMAGE extension on the root window reports it; nothing draws before the client);
  - CPU time the process used up to that first frame (all its threads);
  - major page faults up to that first frame: pages read from disk because the page cache
    no longer held them, which slows one program and not the other;
  - resident memory (RSS and PSS) and the number of shared libraries mapped, 10 s after
    the start; the console is then idle at its sign-in page.
It prints every start and the medians of the runner-to-yardstick ratios taken round by round.

Needs python3-xlib (Debian). Usage, from a build directory's parent:
  bench/startup.py --build build-rel [--rounds 10] [--settle 10]
"""

import argparse
import os
import select
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import damage

SCREEN = (1920, 1080)
# The console's window on that screen: the visible area less 80 per side, at most 1280 x 820.
WINDOW = (min(SCREEN[0] - 80, 1280), min(SCREEN[1] - 80, 820))


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ['Xvfb', '-displayfd', str(write_end), '-noreset', '-nolisten', 'tcp',
         '-screen', '0', '%dx%dx24' % SCREEN],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        sys.exit('Xvfb did not start')
    return server, ':' + number


def cpu_seconds(pid):
    """Time on CPU of every live thread of the process, in seconds."""
    total = 0
    try:
        for task in os.listdir('/proc/%d/task' % pid):
            with open('/proc/%d/task/%s/schedstat' % (pid, task)) as stat:
                total += int(stat.read().split()[0])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return total / 1e9


def major_faults(pid):
    """Page faults of the process so far that had to read from disk."""
    try:
        with open('/proc/%d/stat' % pid) as stat:
            return int(stat.read().rsplit(')', 1)[1].split()[9])
    except (FileNotFoundError, ProcessLookupError):
        return 0


def memory(pid):
    """RSS and PSS in MiB, and the number of distinct shared libraries mapped."""
    with open('/proc/%d/smaps_rollup' % pid) as rollup:
        fields = dict(line.split(':', 1) for line in rollup if ':' in line and not line.startswith('0'))
    kib = lambda name: int(fields[name].split()[0])
    with open('/proc/%d/maps' % pid) as maps:
        libraries = {line.split()[-1] for line in maps if '.so' in line.rsplit('/', 1)[-1]}
    return kib('Rss') / 1024, kib('Pss') / 1024, len(libraries)


class Screen:
    """Watches the root window for the first drawing after a reset."""

    def __init__(self, name):
        self.display = display.Display(name)
        if not self.display.has_extension('DAMAGE'):
            sys.exit('The X server has no DAMAGE extension')
        self.display.damage_query_version()
        self.event = self.display.extension_event.DamageNotify
        root = self.display.screen().root
        self.damage = root.damage_create(damage.DamageReportNonEmpty)

    def reset(self):
        self.display.damage_subtract(self.damage)
        self.display.sync()
        while self.display.pending_events():
            self.display.next_event()

    def wait_for_drawing(self, deadline):
        while time.monotonic() < deadline:
            if self.display.pending_events() or self._readable(deadline):
                event = self.display.next_event()
                if event.type == self.event:
                    return time.monotonic()
        return None

    def _readable(self, deadline):
        ready, _, _ = select.select([self.display.fileno()], [], [], max(0, deadline - time.monotonic()))
        return bool(ready)


def run_once(screen, command, environment, settle):
    screen.reset()
    started = time.monotonic()
    process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    drawn = screen.wait_for_drawing(started + 30)
    cpu = cpu_seconds(process.pid)
    faults = major_faults(process.pid)
    if drawn is None or process.poll() is not None:
        process.kill()
        sys.exit('%s drew nothing (exit code %s)' % (command[0], process.poll()))
    time.sleep(max(0, started + settle - time.monotonic()))
    rss, pss, libraries = memory(process.pid)
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    return {'frame': (drawn - started) * 1000, 'cpu': cpu * 1000, 'faults': faults, 'rss': rss, 'pss': pss,
            'libs': libraries}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--build', default='build',
                        help='the build directory (its quorvane-admin, bench/bare_window and bench/networked_window)')
    parser.add_argument('--rounds', type=int, default=10)
    parser.add_argument('--settle', type=float, default=10, help='seconds after the start at which memory is read')
    arguments = parser.parse_args()

    build = os.path.abspath(arguments.build)
    programs = {
        'runner': [os.path.join(build, 'quorvane-admin')],
        'bare': [os.path.join(build, 'bench', 'bare_window'), str(WINDOW[0]), str(WINDOW[1])],
        'net': [os.path.join(build, 'bench', 'networked_window'), str(WINDOW[0]), str(WINDOW[1])],
    }
    server, name = start_xvfb()
    environment = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM='xcb')
    # No desktop session: keep both programs away from a user's keyring and settings.
    environment.pop('DBUS_SESSION_BUS_ADDRESS', None)
    results = {which: [] for which in programs}
    try:
        screen = Screen(name)
        # One unmeasured start of each warms the page cache.
        for program in programs.values():
            run_once(screen, program, environment, 2)
        print('%-6s %4s %10s %8s %7s %8s %8s %5s' % ('', 'rnd', 'frame ms', 'cpu ms', 'majflt', 'RSS MiB', 'PSS MiB',
                                                     'libs'))
        names = list(programs)
        for round_ in range(arguments.rounds):
            # Each program takes each place in the order in turn.
            shift = round_ % len(names)
            for which in names[shift:] + names[:shift]:
                result = run_once(screen, programs[which], environment, arguments.settle)
                results[which].append(result)
                print('%-6s %4d %10.1f %8.1f %7d %8.1f %8.1f %5d' % (
                    which, round_ + 1, result['frame'], result['cpu'], result['faults'], result['rss'], result['pss'],
                    result['libs']), flush=True)
    finally:
        server.terminate()
        server.wait()

    print()
    print('%-22s %10s %10s %10s %8s %8s' % ('median', 'runner', 'bare', 'net', 'x bare', 'x net'))
    for key, label in (('frame', 'first frame (ms)'), ('cpu', 'CPU to first frame (ms)'),
                       ('rss', 'RSS at %gs (MiB)' % arguments.settle), ('pss', 'PSS at %gs (MiB)' % arguments.settle),
                       ('libs', 'shared libraries')):
        runner, bare, net = ([r[key] for r in results[which]] for which in ('runner', 'bare', 'net'))
        ratio = lambda yardstick: statistics.median(a / b for a, b in zip(runner, yardstick))
        print('%-22s %10.1f %10.1f %10.1f %8.2f %8.2f' % (label, statistics.median(runner), statistics.median(bare),
                                                          statistics.median(net), ratio(bare), ratio(net)))
    # Read from disk on the way to the first frame: the page cache lost what the program needs.
    print('%-22s %10d %10d %10d' % (('major faults (total)',) +
                                    tuple(sum(r['faults'] for r in results[which]) for which in ('runner', 'bare', 'net'))))


if __name__ == '__main__':
    main()
