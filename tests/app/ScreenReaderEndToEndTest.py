"""Drives the running program through AT-SPI, as a screen reader does.

Reads every box's name and unit, types loads through the editable-text
interface, reads the results back, and hears a reserve factor go below 1 and
come back through the accessibility events. Run by
ScreenReaderEndToEndTest.sh inside its own D-Bus session:

    python3 ScreenReaderEndToEndTest.py <program> <picture file>

It starts the program itself, once it listens for the events: the program
learns which events anyone listens for when it joins the accessibility bus.

Last it presses Copy Calcs from the keyboard focus and saves the picture
that the clipboard then holds (as PNG, read with xclip) to <picture file>.

Exits 0 when everything was heard as expected, 1 otherwise.
"""

import math
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT_S = 20.0

NEWTONS = "in newtons"
STRESS = "in newtons per square millimetre"
NO_UNIT = "no unit"
BELOW_ONE = "warning: below 1; no unit"

# Every edit box: its name (from its label) and what it says of its unit.
BOXES = {
    "Axial": NEWTONS,
    "Shear": NEWTONS,
    "Acceleration Factor": "in multiples of standard gravity",
    "Proof": NO_UNIT,
    "Ultimate": NO_UNIT,
    "Axial Stress": STRESS,
    "Shear Stress": STRESS,
    "Principal Stress P1": STRESS,
    "Principal Stress P2": STRESS,
    "Von Mises Stress": STRESS,
    "RF Proof": NO_UNIT,
    "RF Ultimate": NO_UNIT,
    "Bolt X Sect Area (mm^2)": "in square millimetres",
    "Proof Stress (N/mm^2)": STRESS,
    "Ultimate Stress (N/mm^2)": STRESS,
}

# The data files beside the program: one size and one material.
AREA, PROOF, ULTIMATE = 58.0, 640.0, 800.0

failures = []


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what, flush=True)
    if not condition:
        failures.append(what)


def wait_for(condition, what):
    """Lets AT-SPI deliver its events until condition() holds."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        # Blocks until an event arrives, or wakes every 50 ms to look again.
        GLib.timeout_add(50, lambda: False)
        context.iteration(True)
    print("timed out waiting for " + what, flush=True)
    return condition()


def find_application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None


def text_boxes(app):
    """The edit boxes by name."""
    boxes = {}
    for box in pyatspi.findAllDescendants(app, lambda a: a.getRole() == pyatspi.ROLE_TEXT):
        boxes[box.name] = box
    return boxes


def text_of(box):
    return box.queryText().getText(0, -1)


def type_into(box, text):
    check(box.queryEditableText().setTextContents(text), "set the text of %s to %s" % (box.name, text))


def expected_results(axial, shear, g=1.5, kp=2.0, ku=3.0):
    s = axial / AREA
    t = shear / AREA
    r = math.sqrt((0.5 * s) ** 2 + t**2)
    p1, p2 = 0.5 * s + r, 0.5 * s - r
    vm = math.sqrt(p1 * p1 + p2 * p2 - p1 * p2)
    rfy = 1000000.0 if vm == 0 else PROOF / (vm * g * kp)
    rfu = 1000000.0 if vm == 0 else ULTIMATE / (vm * g * ku)
    values = {
        "Axial Stress": s,
        "Shear Stress": t,
        "Principal Stress P1": p1,
        "Principal Stress P2": p2,
        "Von Mises Stress": vm,
        "RF Proof": rfy,
        "RF Ultimate": rfu,
        "Bolt X Sect Area (mm^2)": AREA,
        "Proof Stress (N/mm^2)": PROOF,
        "Ultimate Stress (N/mm^2)": ULTIMATE,
    }
    return {name: "%.2f" % value for name, value in values.items()}, rfy < 1, rfu < 1


def main():
    program = sys.argv[1]
    picture = sys.argv[2]
    heard = []  # (box name, new description) as the events arrive

    def on_description(event):
        heard.append((event.source.name, event.source.description))

    pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")

    # Qt offers its accessibility on the AT-SPI bus when a screen reader is
    # running; with no desktop to say so, the program is told to offer it
    # always.
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([program], env=environment)
    try:
        return drive(process, heard, on_description, picture)
    finally:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


HERE = os.path.dirname(os.path.abspath(__file__))


def give_keyboard_to(pid):
    """With no window manager on the display, the window gets the keyboard
    the way a desktop gives it when the user switches to the program. The
    window is found with the end-to-end tests' finder (WindowSearch.sh),
    which survives windows that vanish while it looks and takes only the
    program's own window, once it stays."""
    found = subprocess.run(
        ["bash", "-c", 'source "$1" && find_window Karnwell "$2" "$3"', "find_window",
         os.path.join(HERE, "WindowSearch.sh"), str(int(TIMEOUT_S)), str(pid)],
        capture_output=True, text=True, timeout=TIMEOUT_S + 10,
    )
    windows = found.stdout.split()
    check(bool(windows), "a window titled Karnwell")
    if windows:
        subprocess.run(["xdotool", "windowfocus", "--sync", windows[0]], check=False, timeout=TIMEOUT_S)


def drive(process, heard, on_description, picture):
    pid = process.pid
    give_keyboard_to(pid)
    app = wait_for(lambda: find_application(pid), "the program on the accessibility bus")
    if app is None:
        check(False, "the program is on the accessibility bus")
        return 1
    boxes = wait_for(lambda: (lambda b: b if len(b) >= len(BOXES) else None)(text_boxes(app)), "all edit boxes")
    if boxes is None:
        check(False, "all %d edit boxes are on the accessibility bus" % len(BOXES))
        return 1

    # What a screen reader says as the user tabs through: name, text, unit.
    for name, unit in BOXES.items():
        box = boxes.get(name)
        check(box is not None, "a box named %r" % name)
        if box is not None:
            print("        %s, %s, %s" % (box.name, text_of(box), box.description))
            check(box.description == unit, "%r says its unit: %r" % (name, box.description))

    expected, _, _ = expected_results(1, 1)
    for name, text in expected.items():
        check(text_of(boxes[name]) == text, "first result %s = %s" % (name, text))

    # Each step types the shear load, then the axial load, reads every result
    # back and hears each change of a reserve factor's colour, once, in order;
    # a reserve factor whose colour stays the same says nothing.
    axial_now = 1
    red = {"RF Proof": False, "RF Ultimate": False}
    for axial, shear in [(10000, 4000), (10000.5, 4000), (100000, 4000), (1, 1)]:
        heard.clear()
        expected_say = {name: [] for name in red}
        for typed_axial in (axial_now, axial):
            _, rfy_red, rfu_red = expected_results(typed_axial, shear)
            for name, now in (("RF Proof", rfy_red), ("RF Ultimate", rfu_red)):
                if now != red[name]:
                    expected_say[name].append(BELOW_ONE if now else NO_UNIT)
                    red[name] = now
        type_into(boxes["Shear"], "%g" % shear)
        type_into(boxes["Axial"], "%g" % axial)
        axial_now = axial
        expected, _, _ = expected_results(axial, shear)

        def said(name):
            return [d for n, d in heard if n == name]

        wait_for(
            lambda: all(text_of(boxes[n]) == t for n, t in expected.items())
            and all(said(n) == s for n, s in expected_say.items()),
            "the results for %g N and %g N" % (axial, shear),
        )
        for name, text in expected.items():
            check(text_of(boxes[name]) == text, "%g N, %g N: %s reads %s" % (axial, shear, name, text_of(boxes[name])))
        for name in red:
            check(said(name) == expected_say[name], "%g N, %g N: heard %s say %r" % (axial, shear, name, said(name)))
            description = BELOW_ONE if red[name] else NO_UNIT
            check(boxes[name].description == description, "%s now says %r" % (name, boxes[name].description))

    pyatspi.Registry.deregisterEventListener(on_description, "object:property-change:accessible-description")

    copy_calcs(app, boxes, picture)
    check(process.poll() is None, "the program is still running")
    return 1 if failures else 0


def focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def clipboard_targets():
    run = subprocess.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"], capture_output=True, text=True)
    return run.stdout.split() if run.returncode == 0 else []


def copy_calcs(app, boxes, picture):
    """Copy Calcs from the keyboard focus, as a screen reader user presses
    it: the focus stays on the button, and the clipboard gets the picture."""
    type_into(boxes["Shear"], "4000")
    type_into(boxes["Axial"], "10000")
    wait_for(lambda: text_of(boxes["RF Ultimate"]) == "0.85", "a red ultimate reserve factor")

    buttons = pyatspi.findAllDescendants(app, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    button = next((b for b in buttons if b.name == "Copy Calcs"), None)
    size_list = pyatspi.findDescendant(app, lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX)
    check(button is not None and size_list is not None, "a Copy Calcs button and a size list")
    if button is None or size_list is None:
        return
    button.queryComponent().grabFocus()
    check(wait_for(lambda: focused(button), "the focus on Copy Calcs"), "Copy Calcs has the focus")

    actions = button.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    check("Press" in names, "Copy Calcs can be pressed (%s)" % names)
    if "Press" not in names:
        return
    actions.doAction(names.index("Press"))
    check(wait_for(lambda: "image/png" in clipboard_targets(), "a picture on the clipboard"), "a picture on the clipboard")
    check(focused(button), "after the copy the focus is still on Copy Calcs")
    check(not focused(size_list), "the size list did not take the focus")
    with open(picture, "wb") as out:
        subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"], stdout=out, check=False)


if __name__ == "__main__":
    status = main()
    print("passed" if status == 0 else "FAILED: %d checks" % len(failures), flush=True)
    sys.exit(status)
