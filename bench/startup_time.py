#!/usr/bin/python3
"""Time from exec to the first window being shown (mapped on the X screen),
for the program and for a bare Qt program, run alternately.

Usage: startup_time.py PROGRAM BARE_PROGRAM [RUNS]
Runs under its own Xvfb (no window manager, so that a window is mapped
straight on the root window) and prints the medians and their ratio."""

import ctypes
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

if not os.environ.get("SARVENDO_STARTUP_DISPLAY"):
    os.environ["SARVENDO_STARTUP_DISPLAY"] = "1"
    os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x900x24",
                           sys.executable] + sys.argv)

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", MapEvent), ("pad", ctypes.c_long * 24)]


display = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(display)
x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
fd = x11.XConnectionNumber(display)


def time_to_first_window(program, folder):
    event = Event()
    while x11.XPending(display):  # events of earlier runs
        x11.XNextEvent(display, ctypes.byref(event))
    start = time.perf_counter()
    process = subprocess.Popen([program], cwd=folder, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    deadline = start + 10
    try:
        while True:
            while not x11.XPending(display):
                remaining = deadline - time.perf_counter()
                if remaining <= 0:
                    raise RuntimeError(f"{program}: no window in 10 s")
                # Waits on the connection rather than spinning.
                select.select([fd], [], [], remaining)
            x11.XNextEvent(display, ctypes.byref(event))
            if event.type == MAP_NOTIFY and not event.map.override_redirect:
                return time.perf_counter() - start
    finally:
        process.kill()
        process.wait()


def main():
    program, bare = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    folder = tempfile.mkdtemp(prefix="sarvendo-startup-")
    try:
        # A copy, so that its user.dat is made in a folder of ours, with the
        # windowed program it hands over to when there is one beside it.
        shutil.copy(program, os.path.join(folder, "sarvendo"))
        window = os.path.join(os.path.dirname(program), "sarvendo-window")
        if os.path.exists(window):
            shutil.copy(window, folder)
        program = os.path.join(folder, "sarvendo")
        os.environ["QT_QPA_PLATFORM"] = "xcb"
        for warm_up in (program, bare):  # the first start reads the libraries from disk
            time_to_first_window(warm_up, folder)
        times = {program: [], bare: []}
        for _ in range(runs):
            for p in (program, bare):
                times[p].append(time_to_first_window(p, folder))
        ours = statistics.median(times[program]) * 1000
        theirs = statistics.median(times[bare]) * 1000
        print(f"program:  median {ours:.0f} ms of {runs} "
              f"(min {min(times[program]) * 1000:.0f}, max {max(times[program]) * 1000:.0f})")
        print(f"bare Qt:  median {theirs:.0f} ms of {runs} "
              f"(min {min(times[bare]) * 1000:.0f}, max {max(times[bare]) * 1000:.0f})")
        print(f"ratio:    {ours / theirs:.2f}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


main()
