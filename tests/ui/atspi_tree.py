"""What a screen reader gets from the real window: starts `tessaline --simulate`
on the display and session bus it is given, reads the window's tree over AT-SPI
and checks that every control is named by its band and purpose, never by its
value, and that the status bar's lamp and generator come across in words.

Usage (under xvfb-run and dbus-run-session): atspi_tree.py PATH-TO-TESSALINE
"""

import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

EXPECTED = [
    ("combo box", "TV standard"),
    ("check box", "Low band on/off"),
    ("combo box", "Low band channel"),
    ("combo box", "Low band code"),
    ("text", "Low band pilot 1, MHz"),
    ("text", "Low band pilot 2, MHz"),
    ("text", "Low band level, dBmV"),
    ("push button", "Low band level up"),
    ("push button", "Low band level down"),
    ("check box", "High band on/off"),
    ("combo box", "High band channel"),
    ("combo box", "High band code"),
    ("text", "High band pilot 1, MHz"),
    ("text", "High band pilot 2, MHz"),
    ("text", "High band level, dBmV"),
    ("push button", "High band level up"),
    ("push button", "High band level down"),
    ("status bar", "Status bar"),
    ("label", "Lamp: generator connected"),
]
CONTROLS = {"combo box", "check box", "text", "push button"}


def application(name, window, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end and window.poll() is None:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        time.sleep(0.2)
    return None


def tree(node):
    found = []
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        found.append((child.get_role_name(), child.get_name()))
        found.extend(tree(child))
    return found


def settings_read(app, seconds):
    """The tree once the window has read the generator's settings."""
    end = time.monotonic() + seconds
    nodes = []
    while time.monotonic() < end:
        nodes = tree(app)
        if ("label", "Data receive complete") in nodes:
            return nodes
        time.sleep(0.2)
    return nodes


def check(nodes):
    problems = [f"missing: {role} '{name}'" for role, name in EXPECTED if (role, name) not in nodes]
    problems += [
        f"named by its value: {role} '{name}'"
        for role, name in nodes
        if role in CONTROLS and "band" not in name and name != "TV standard"
    ]
    if not any(role == "label" and "Hardware: " in name for role, name in nodes):
        problems.append("the generator and its hardware are not in the status bar")
    return problems


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        # A bench and settings of this run's own: first use, one generator plugged in.
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_QPA_PLATFORM", None)
        # The first request starts the accessibility bus; a window that connects
        # to the display while the bus's launcher is still coming up is sometimes
        # turned away by the display, so the bus comes first and settles.
        Atspi.get_desktop(0).get_child_count()
        time.sleep(1)
        for attempt in range(2):
            window = subprocess.Popen([binary, "--simulate"], env=env)
            try:
                app = application("Tessaline", window, 60)
                ended_by_itself = window.poll() is not None
                if app is not None:
                    problems = check(settings_read(app, 60))
                    break
            finally:
                window.terminate()
                window.wait(30)
            if not ended_by_itself or attempt == 1:
                print("the window never appeared on the accessibility bus", file=sys.stderr)
                return 1
            print("the window ended before it appeared; once more", file=sys.stderr)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
