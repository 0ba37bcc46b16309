#!/usr/bin/env python3
"""The monkey's script, and the check of its end (scripts/monkey runs both).

monkey_script.py SEED FRAMES RUN_DIR   prints the script: FRAMES frames of random input, then the way
                                       home and the settings popup opened by a tap
monkey_script.py --lessons-seen STORE  marks the lessons that hold a screen as given in the store file
monkey_script.py --reference RUN_DIR   prints the same way home for a clean start (the reference)
monkey_script.py --check RUN_DIR       whether the scripted taps at the end opened (or closed) the
                                       settings popup, seen as in the reference run (exit 0), or not (1)
Points are design points (720 x 1280, origin bottom-left), as the host script takes them.
"""
import random
import sqlite3
import struct
import sys
import zlib

WIDTH, HEIGHT = 720, 1280
FPS = 60

# Icons of the home, so that every event screen and the merge board are reached often: the merge
# board, the three event icons on the left, the tournament and the piggy bank on the right, the
# chests, the villa's hammer and rooms, the free coins, the coin store, the quest.
HOME_ICONS = [(440, 70), (60, 1080), (60, 970), (60, 865), (660, 970), (660, 1080), (85, 450),
              (635, 450), (550, 275), (75, 80), (320, 70), (360, 1210), (200, 80)]
# The home's play button opens a level, which is not the monkey's ground: random points avoid it.
PLAY_BUTTON = (250, 200, 470, 470)  # x0, y0, x1, y1
# The back key on the bare home asks whether to quit; its quit button would end the run, so no
# scripted point ever lands there (the quit-level popups' leave buttons share the place).
QUIT_BUTTON = (370, 390, 630, 510)
# Where the popups and screens put their close buttons, tried in turn on the way home: the event
# screens' several-rewards popup's collect button (it has no cross; on the bare home it may open the
# pre-level popup, which the back key after these closes), the event screens' and the merge board's
# crosses, then the popups' (the quit question's among them).
CLOSERS = [(360, 450), (660, 1220), (623, 990), (640, 1135), (624, 1110), (660, 1030), (640, 1070),
           (624, 1000), (623, 870), (643, 1120)]
# Out of a level by its own buttons: a shot (so that leaving goes through the offer of more moves),
# the HUD's leave button, the offer's cross, the out-of-moves popup's "no, thanks" (where the lost
# screen has its home button), the confirmation's quit, and the home button again.
LEAVE_LEVEL = [(360, 700), (47, 1252), (624, 940), (220, 360), (220, 420), (220, 360)]
# The last close buttons, each of which opens nothing on the bare home that a later one or the back
# key does not close again: the purchase-complete popup's cross (on the bare home: the sale offer),
# the event screens' (the settings), the settings' (the sale offer's), the coin store's (the farm
# pass), the farm pass's, the lives popup's (the piggy bank) and the sale offer's; then the back
# key (the piggy bank) and the quit question's cancel.
SETTLE = [(623, 870), (660, 1220), (607, 1012), (643, 1120), (655, 1150), (607, 952), (607, 990)]
QUIT_CANCEL = (220, 450)
# The level-won screen's continue button (on the home: the play button, whose popup the back key
# closes).
WON_CONTINUE = (360, 210)
SETTINGS_BUTTON = (640, 1210)
SETTINGS_CROSS = (623, 1010)
# Parts of the settings popup without text (its close cross and its gift button), in the
# screenshot's rows from the top: opaque over any screen, the same in every language.
MARKS = [(595, 240, 655, 300), (165, 740, 295, 870)]  # x0, top, x1, bottom


def inside(p, box):
    x0, y0, x1, y1 = box
    return x0 <= p[0] <= x1 and y0 <= p[1] <= y1


def point(rng):
    while True:
        p = rng.uniform(5, WIDTH - 5), rng.uniform(5, HEIGHT - 5)
        if not inside(p, PLAY_BUTTON) and not inside(p, QUIT_BUTTON):
            return p


def fmt(t):
    return f"{t:.3f}"


def strokes(t, fingers, step):
    """Fingers (id, points, how it ends) go down 0.02 s apart at their first points, move together to
    their next ones every `step` seconds and end 0.03 s apart in the order given, the first lifted.
    Returns the lines and the time of the last."""
    lines = []
    for i, (finger, points, _) in enumerate(fingers):
        x, y = points[0]
        lines.append(f"at {fmt(t + 0.02 * i)} down {finger} {x:.0f} {y:.0f}")
    s = t + 0.02 * (len(fingers) - 1)
    for k in range(1, max(len(points) for _, points, _ in fingers)):
        s += step
        for finger, points, _ in fingers:
            if k < len(points):
                lines.append(f"at {fmt(s)} move {finger} {points[k][0]:.0f} {points[k][1]:.0f}")
    s += 0.02
    for i, (finger, points, end) in enumerate(fingers):
        x, y = points[-1]
        lines.append(f"at {fmt(s)} {end if i > 0 else 'up'} {finger} {x:.0f} {y:.0f}")
        s += 0.03
    return lines, s - 0.03


def monkey(seed, frames, run):
    rng = random.Random(seed)
    end = frames / FPS
    lines = [f"# scripts/monkey seed {seed}, {frames} frames"]
    t = 2.0
    fingers = 0
    while t < end - 1:
        r = rng.random()
        if r < 0.12:
            x, y = rng.choice(HOME_ICONS)
            lines.append(f"at {fmt(t)} tap {x} {y}")
        elif r < 0.55:
            x, y = point(rng)
            lines.append(f"at {fmt(t)} tap {x:.0f} {y:.0f}")
        elif r < 0.72:
            # One finger dragged straight, moving every frame.
            (x1, y1), (x2, y2) = point(rng), point(rng)
            n = max(1, round(rng.uniform(0.05, 0.6) * FPS))
            path = [(x1 + (x2 - x1) * i / n, y1 + (y2 - y1) * i / n) for i in range(n + 1)]
            gesture, t = strokes(t, [(fingers, path, "up")], 1 / FPS)
            lines += gesture
            fingers = (fingers + 1) % 9000
        elif r < 0.82:
            # Two fingers down, moving apart or together, lifted (or one cancelled) in either order.
            steps = rng.randint(1, 6)
            a = (fingers, [point(rng) for _ in range(steps + 1)], "up")
            b = (fingers + 1, [point(rng) for _ in range(steps + 1)], "cancel" if rng.random() < 0.3 else "up")
            gesture, t = strokes(t, [a, b] if rng.random() < 0.5 else [b, a], 0.05)
            lines += gesture
            fingers = (fingers + 2) % 9000
        elif r < 0.92:
            lines.append(f"at {fmt(t)} back")
        else:
            lines.append(f"at {fmt(t)} background")
            t += rng.uniform(0.05, 2.0)
            lines.append(f"at {fmt(t)} foreground")
        t += rng.choice([0.05, 0.1, 0.2, 0.35, 0.5, 0.8, 1.5])
    lines += way_home(max(t, end - 1) + 1, run, "")
    return "\n".join(lines) + "\n"


def way_home(t, run, prefix):
    """From any screen to the bare home by the game's own buttons and the back key, in rounds: close
    what is open, the back key (which closes the pre-level popup and the merge board, or on the bare
    home asks to quit) and the close buttons again, then leave a level and a won level's screen the
    way a player does. The last rounds only close, ending on buttons that open nothing on the bare
    home that the back key does not close again. Then the settings button, with the screenshots.
    No tap lands on the quit question's quit button, and none follows the back key before the
    close buttons have answered the question."""
    lines = []

    def tap(p, wait=0.6):
        nonlocal t
        assert not inside(p, QUIT_BUTTON)
        lines.append(f"at {fmt(t)} tap {p[0]} {p[1]}")
        t += wait

    def close_all():
        nonlocal t
        for p in CLOSERS:
            tap(p)
        lines.append(f"at {fmt(t)} back")
        t += 0.6
        for p in CLOSERS:
            tap(p)

    for _ in range(5):
        close_all()
        for p in LEAVE_LEVEL:
            tap(p, 1.2)
        t += 1.5  # the fade to the home
        tap(WON_CONTINUE, 1.5)
        lines.append(f"at {fmt(t)} back")
        t += 0.6
    close_all()
    for _ in range(2):
        for p in SETTLE:
            tap(p)
        lines.append(f"at {fmt(t)} back")
        t += 0.6
        tap(QUIT_CANCEL)
    lines.append(f"at {fmt(t)} screenshot {run}/{prefix}home.png")
    t += 0.5
    lines.append(f"at {fmt(t)} tap {SETTINGS_BUTTON[0]} {SETTINGS_BUTTON[1]}")
    t += 2.0
    lines.append(f"at {fmt(t)} screenshot {run}/{prefix}settings.png")
    t += 0.5
    # Its cross closes it again.
    lines.append(f"at {fmt(t)} tap {SETTINGS_CROSS[0]} {SETTINGS_CROSS[1]}")
    t += 2.0
    lines.append(f"at {fmt(t)} screenshot {run}/{prefix}closed.png")
    return lines


def read_png(path):
    """The RGB(A) rows of an 8-bit PNG without interlace, as lists of bytes."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[colour]
            if depth != 8 or body[12] != 0:
                raise ValueError("only 8-bit PNGs without interlace")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, channels, rows


def marks_difference(a, b):
    wa, ca, ra = read_png(a)
    wb, cb, rb = read_png(b)
    total, count = 0, 0
    for x0, top, x1, bottom in MARKS:
        for y in range(top, bottom, 2):
            for x in range(x0, x1, 2):
                for k in range(3):
                    total += abs(ra[y][x * ca + k] - rb[y][x * cb + k])
                    count += 1
    return total / count


def check(run):
    """The settings popup opens at the scripted tap on its button, or (when the monkey left it open)
    closes at the tap on its cross: either way a scripted tap changed the screen. The reference run
    must itself have gone from the bare home to the popup and back, or it proves nothing."""
    try:
        reference = f"{run}/reference_settings.png"
        reference_before = marks_difference(f"{run}/reference_home.png", reference)
        reference_after = marks_difference(f"{run}/reference_closed.png", reference)
        before = marks_difference(f"{run}/home.png", reference)
        shown = marks_difference(f"{run}/settings.png", reference)
        after = marks_difference(f"{run}/closed.png", reference)
    except (OSError, ValueError, KeyError) as e:
        print(f"monkey: cannot compare the screenshots: {e}", file=sys.stderr)
        return 1
    if reference_before <= 10 or reference_after <= 10:
        print("monkey: the reference run did not open and close the settings popup from the bare home",
              file=sys.stderr)
        return 1
    # The marks are the same picture as the reference's where the popup shows, far off where not.
    opened = before > shown + 10
    closed = after > shown + 10
    ok = shown < 12 and (opened or closed)
    print(f"monkey: the settings popup's marks differ from the reference by {before:.1f} before the tap on "
          f"its button, {shown:.1f} after it and {after:.1f} after the tap on its cross", file=sys.stderr)
    return 0 if ok else 1


# The lessons of the home and the merge board that hold the screen until their step is done; the
# player has had them all (the monkey's taps would rarely do the step).
LESSONS = ["level_quest", "monthly_guide", "te_guide", "merge_guide", "merge_order_guide",
           "merge_build_guide", "merge_storage_guide", "merge_buy_item_guide"]


def lessons_seen(store):
    """Writes the lessons as given into the game's store file (its table kv: key, type 0 = int, value)."""
    db = sqlite3.connect(store)
    with db:
        db.executemany("INSERT OR REPLACE INTO kv (key, type, value) VALUES (?, 0, 9)", [(k,) for k in LESSONS])
    db.close()


def main(argv):
    if len(argv) == 3 and argv[1] == "--lessons-seen":
        lessons_seen(argv[2])
        return 0
    if len(argv) == 3 and argv[1] == "--check":
        return check(argv[2])
    if len(argv) == 3 and argv[1] == "--reference":
        # The same way home from a clean start of the same player.
        print("\n".join(way_home(2.0, argv[2], "reference_")))
        return 0
    if len(argv) == 4:
        print(monkey(int(argv[1]), int(argv[2]), argv[3]), end="")
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
