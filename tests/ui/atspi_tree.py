"""What a screen reader gets from the real window: starts `tessaline --simulate`
on the display and session bus it is given, reads the window's tree over AT-SPI
and checks that every control is named by its band and purpose, never by its
value, and that the status bar's lamp and generator come across in words; that
nothing hidden is in the tree, an edit is editable exactly while it takes
typing, a level is a spin button with its value, range and step, and the
frames around the on/off buttons are named; that the window and its band
chart (opened by its key) are frames, each group named by its caption without
the caption's padding blanks, and no name starts or ends with a blank. In
English and in German.

Usage (under xvfb-run and dbus-run-session): atspi_tree.py PATH-TO-TESSALINE LANGUAGE
(en or de)
"""

import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# What each control is called, per language: its band and what it is.
WORDS = {
    "en": {"standard": "TV standard", "low": "Low band", "high": "High band", "on/off": "{} on/off",
           "channel": "{} channel", "code": "{} code", "pilot 1": "{} pilot 1, MHz", "pilot 2": "{} pilot 2, MHz",
           "level": "{} level, dBmV", "up": "{} level up", "down": "{} level down", "bar": "Status bar",
           "lamp": "Lamp: generator connected", "low box": "Low band < 300MHz", "high box": "High band > 300MHz",
           "chart": "Band chart: SIM-0001"},
    "de": {"standard": "TV-Norm", "low": "Unteres Band", "high": "Oberes Band", "on/off": "{} ein/aus",
           "channel": "{} Kanal", "code": "{} Code", "pilot 1": "{} Pilot 1, MHz", "pilot 2": "{} Pilot 2, MHz",
           "level": "{} Pegel, dBmV", "up": "{} Pegel erhöhen", "down": "{} Pegel senken", "bar": "Statusleiste",
           "lamp": "Lampe: Generator angeschlossen", "low box": "Unteres Band < 300MHz",
           "high box": "Oberes Band > 300MHz", "chart": "Banddiagramm: SIM-0001"},
}
CONTROLS = {"combo box", "check box", "text", "spin button", "push button"}


def expected(words):
    found = [("combo box", words["standard"])]
    for band in (words["low"], words["high"]):
        found += [
            ("check box", words["on/off"].format(band)),
            ("combo box", words["channel"].format(band)),
            ("combo box", words["code"].format(band)),
            ("text", words["pilot 1"].format(band)),
            ("text", words["pilot 2"].format(band)),
            ("spin button", words["level"].format(band)),
            ("push button", words["up"].format(band)),
            ("push button", words["down"].format(band)),
        ]
    return found + [("status bar", words["bar"]), ("label", words["lamp"])]


class Node:
    def __init__(self, accessible, parent):
        self.accessible = accessible
        self.role = accessible.get_role_name()
        self.name = accessible.get_name()
        self.states = accessible.get_state_set()
        self.parent = parent

    def has(self, state):
        return self.states.contains(state)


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


def tree(node, parent=None):
    found = []
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        found.append(Node(child, parent))
        found.extend(tree(child, found[-1]))
    return found


def shown_level(node):
    text = Atspi.Text.get_text(node.accessible, 0, -1)
    try:
        return float(text)
    except ValueError:
        return None


def settings_read(app, words, seconds):
    """The tree once the window has read the generator's settings: its levels show a value."""
    level = words["level"].format(words["low"])
    end = time.monotonic() + seconds
    nodes = []
    while time.monotonic() < end:
        nodes = tree(app)
        if any(node.name == level and shown_level(node) is not None for node in nodes):
            return nodes
        time.sleep(0.2)
    return nodes


def check(nodes, words):
    pairs = [(node.role, node.name) for node in nodes]
    problems = [f"missing: {role} '{name}'" for role, name in expected(words) if (role, name) not in pairs]
    # The window is a frame; the band boxes are named by their captions, trimmed.
    problems += [f"a top-level window heard as {node.role}: '{node.name}'" for node in nodes
                 if node.parent is None and node.role != "frame"]
    names = [node.name for node in nodes]
    problems += [f"no group named '{words[box]}'" for box in ("low box", "high box") if words[box] not in names]
    problems += [f"a name with blanks at its edge: {node.role} '{node.name}'" for node in nodes
                 if node.name != node.name.strip()]
    bands = (words["low"], words["high"])
    problems += [
        f"named by its value: {node.role} '{node.name}'"
        for node in nodes
        if node.role in CONTROLS and not any(band in node.name for band in bands) and node.name != words["standard"]
    ]
    if not any(node.role == "label" and "Hardware: " in node.name for node in nodes):
        problems.append("the generator and its hardware are not in the status bar")
    # Nothing is in the tree that the eye cannot see.
    problems += [f"hidden: {node.role} '{node.name}'" for node in nodes
                 if not (node.has(Atspi.StateType.VISIBLE) and node.has(Atspi.StateType.SHOWING))]
    # Editable exactly while typing is taken: a band on a channel has its pilots from the channel.
    for node in nodes:
        pilot = node.role == "text" and any(words[p].format("") in node.name for p in ("pilot 1", "pilot 2"))
        if pilot:
            if node.has(Atspi.StateType.EDITABLE) or not node.has(Atspi.StateType.READ_ONLY):
                problems.append(f"heard as editable: {node.role} '{node.name}'")
        if node.role == "spin button":
            problems += check_spin_button(node)
    # A frame around a control says whose it is.
    problems += [f"unnamed frame around '{node.name}'" for node in nodes
                 if node.role == "check box" and (node.parent is None or not node.parent.name)]
    return problems


def chart_frame(app, window, words, seconds):
    """Opens the band chart by its key on the window and finds it: a frame named by the generator it shows."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(window.pid), "--name",
                            "Tessaline"], capture_output=True, text=True, timeout=seconds, check=False)
    if not found.stdout.split():
        return ["the window is not on the display"]
    subprocess.run(["xdotool", "windowfocus", "--sync", found.stdout.split()[0]], timeout=seconds, check=False)
    time.sleep(1)  # the window takes the focus before the key comes
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+b"], timeout=seconds, check=False)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for i in range(app.get_child_count()):
            child = app.get_child_at_index(i)
            if child is not None and child.get_name() == words["chart"]:
                role = child.get_role_name()
                return [] if role == "frame" else [f"the band chart is heard as {role}"]
        time.sleep(0.2)
    return [f"no window named '{words['chart']}' opened by Ctrl+B"]


def check_spin_button(node):
    problems = []
    if not node.has(Atspi.StateType.EDITABLE):
        problems.append(f"a level that takes typing is heard as read-only: '{node.name}'")
    value = node.accessible.get_value_iface()
    if value is None:
        return problems + [f"no value: '{node.name}'"]
    low, high, step = value.get_minimum_value(), value.get_maximum_value(), value.get_minimum_increment()
    if (low, high) != (10.0, 30.0) or step <= 0:
        problems.append(f"range of '{node.name}': {low} to {high} by {step}")
    if value.get_current_value() != shown_level(node):
        problems.append(f"'{node.name}' holds {value.get_current_value()} but shows {shown_level(node)}")
    return problems


def main():
    binary, language = sys.argv[1], sys.argv[2]
    words = WORDS[language]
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
            window = subprocess.Popen([binary, "--simulate", "--lang", language], env=env)
            try:
                app = application("Tessaline", window, 60)
                ended_by_itself = window.poll() is not None
                if app is not None:
                    problems = check(settings_read(app, words, 60), words)
                    problems += chart_frame(app, window, words, 30)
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
