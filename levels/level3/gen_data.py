#!/usr/bin/env python3
"""Writes level 3's authoring data, levels/level3/level3.json and levels/level3/scenes.json.

The placeholders follow one layout rule, the one of level 2: a hit area's point (x, y) is the
middle of what it looks at, and every clip it looks at is drawn in view units (the 1147 x 659
view, its pictures inside 40..1107 x 70..540) and placed at 1/factor of its size, so that zoomed
in it fills the view. Edit this file and run it again rather than the JSON.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
VIEW_W, VIEW_H = 1147, 659
REGION = [40, 70, 1067, 470]

symbols = []


def sym(name, cls=None, frames=1, shape=None, captions=None, children=None, labels=None,
        plays=None, hand=None, frame_shapes=None, text=None):
    s = {"name": name}
    if cls:
        s["class"] = cls
    if frames != 1:
        s["frames"] = frames
    if labels:
        s["labels"] = labels
    if plays is not None:
        s["plays"] = plays
    if shape:
        s["shape"] = shape
    if captions:
        s["captions"] = captions
    if frame_shapes:
        s["frameShapes"] = frame_shapes
    if text:
        s["text"] = text
    if hand is not None:
        s["hand"] = hand
    if children:
        s["children"] = children
    symbols.append(s)
    return name


def shape(box, fill, caption="", size=20, kind="round", line=None, lw=2, alpha=None, color=None):
    s = {"kind": kind, "box": [round(v, 2) for v in box], "fill": fill}
    if alpha is not None:
        s["alpha"] = alpha
    if line:
        s["line"] = line
        s["lineWidth"] = lw
    if caption:
        s["caption"] = caption
        s["captionSize"] = round(size, 2)
    if color:
        s["captionColor"] = color
    return s


def ch(name, symbol, x=0, y=0, frames=None, scale=None, visible=None):
    c = {}
    if name:
        c["name"] = name
    c["symbol"] = symbol
    if frames is not None:
        c["frames"] = frames
    c["x"] = round(x, 2)
    c["y"] = round(y, 2)
    if scale is not None and scale != 1:
        c["scale"] = round(scale, 5)
    if visible is not None:
        c["visible"] = visible
    return c


def label(name, box, caption, size=20, captions=None, frames=1):
    """A caption without a shape of its own: a heading or a line of a picture."""
    return sym(name, frames=frames, shape=shape(box, "#000000", caption, size, kind="none"),
               captions=captions)


# ---- the common placeholder kinds ----

def target(name, item, what):
    return sym(name, shape=shape([0, 0, 240, 84], "#a03a3a", f"use {item}: {what}", 18,
                                 line="#ffb0b0"), hand=True)


def pickup(name, item, what):
    return sym(name, shape=shape([0, 0, 220, 76], "#3a8a3a", f"take: {item} {what}", 18,
                                 line="#b0ffb0"), hand=True)


def step(name, what, w=240, h=80):
    return sym(name, shape=shape([0, 0, w, h], "#8a6a1a", f"tap: {what}", 18, line="#ffe0a0"),
               hand=True)


def big(name, fill, line, caption, x0=0, w=1030, size=120):
    """A step spot or pickup that is tapped unzoomed once its hit area is gone (an opened
    holder of bg1): drawn over the whole view, so that at 1/factor its caption still reads."""
    return sym(name, shape=shape([x0, 0, w, 380], fill, caption, size, line=line, lw=8),
               hand=True)


def state_box(box, captions, size=20):
    """The state line of a scene clip: a box whose caption says which stage each frame shows."""
    return shape(box, "#4a3a60", captions[0], size, line="#d8c8ff"), captions


def run_captions(frames, stages):
    """Captions of a clip of `frames` frames from {first frame: caption}, each holding until the
    next listed frame."""
    out, cur = [], ""
    for f in range(1, frames + 1):
        cur = stages.get(f, cur)
        out.append(cur)
    return out


def in_view(hit, vx, vy):
    """Where a child of the scene picture drawn at view point (vx, vy) stands, for hit area
    `hit` = (x, y, factor): its position and scale."""
    hx, hy, f = hit
    return hx + (vx - VIEW_W / 2) / f, hy + (vy - VIEW_H / 2) / f, 1 / f


def looked_at(name, symbol, hit, vx=0, vy=0, frames=None):
    x, y, s = in_view(hit, vx, vy)
    return ch(name, symbol, x, y, frames=frames, scale=s)


def hit_area(sym_name, what, factor):
    # An outline over what it looks at, its caption along the top edge.
    x0 = (REGION[0] - VIEW_W / 2) / factor
    y0 = (REGION[1] - VIEW_H / 2) / factor
    w, h = REGION[2] / factor, REGION[3] / factor
    lw_ = max(w, 105)
    lab = label(sym_name + "Cap", [x0 + (w - lw_) / 2, y0 - 15, lw_, 14], f"look: {what}", 13)
    return sym(sym_name, shape=shape([x0, y0, w, h], "#e0d040", kind="rect", alpha=0.06,
                                     line="#fff080", lw=max(0.4, 8 / factor)),
               children=[ch(None, lab)], hand=True)


def dial(name, states):
    return sym(name, frames=states,
               shape=shape([0, 0, 110, 110], "#d0d0d0", "1", 44, line="#202020", color="#202020"),
               captions=[str(k) for k in range(1, states + 1)], hand=True)


def dial_board(name, cls, states, x0=0, y0=0, what="set the four dials", frames=1,
               dial_frames=None):
    d = dial(name + "Dial", states)
    cap = label(name + "Cap", [x0, y0, 500, 30], what, 18)
    kids = [ch(None, cap)]
    for k in range(1, 5):
        kids.append(ch(f"s{k}", d, x0 + (k - 1) * 125, y0 + 40, frames=dial_frames))
    return sym(name, cls=cls, frames=frames,
               shape=shape([x0 - 10, y0 - 5, 510, 165], "#202830", line="#90a0b0"),
               children=kids)


def swap_board(name, cls, tiles, cols, x0, y0, tile=90, frames=1):
    t = sym(name + "Tile", frames=tiles,
            shape=shape([0, 0, tile, tile * 0.7], "#c8b070", "1", 30, line="#302010",
                        color="#201000"),
            captions=[str(k) for k in range(1, tiles + 1)], hand=True)
    rows = tiles // cols
    cap = label(name + "Cap", [x0, y0, cols * (tile + 6), 28],
                "swap two tiles at a time: put 1 to %d in order" % tiles, 16)
    kids = [ch(None, cap)]
    for k in range(1, tiles + 1):
        r, c = divmod(k - 1, cols)
        kids.append(ch(f"s{k}", t, x0 + c * (tile + 6), y0 + 34 + r * (tile * 0.7 + 6)))
    return sym(name, cls=cls, frames=frames,
               shape=shape([x0 - 8, y0 - 4, cols * (tile + 6) + 10, 40 + rows * (tile * 0.7 + 6)],
                           "#282018", line="#c8b070"),
               children=kids)


# ================= the level object =================

ITEMS = {
    1: "music box", 2: "locket", 3: "map", 4: "envelope", 5: "ticket stub", 6: "puzzle box",
    7: "purse", 8: "crank", 9: "red gear", 10: "blue gear", 11: "ride token", 12: "brass key",
    13: "oil can", 14: "hook", 15: "left wheel", 16: "right wheel", 17: "lever", 18: "tent peg",
    19: "bell", 20: "screwdriver", 21: "clown", 22: "lion", 23: "horse", 24: "bear",
    25: "monkey", 26: "seal", 27: "small key", 28: "red plug", 29: "green plug",
    30: "blue plug", 31: "yellow plug", 32: "fuse", 33: "pump", 34: "handle", 35: "left cog",
    36: "right cog", 37: "crystal", 38: "letter knife", 39: "hammer", 40: "ticket",
    41: "spanner", 42: "bolts",
}
STATES = {
    1: ["1: music box (shut)", "1: music box (open: 5 3 2 4)"],
    2: ["2: locket (shut)", "2: locket (open: 2 3 2 2)"],
    4: ["4: envelope (sealed)", "4: envelope (slit open)"],
    5: ["5: ticket stub", "5: ticket stub (read)"],
    6: ["6: puzzle box (shut)", "6: puzzle box (1 of 4 open)", "6: puzzle box (2 of 4 open)",
        "6: puzzle box (3 of 4 open)", "6: puzzle box (open)"],
    7: ["7: purse (shut)", "7: purse (open)"],
}

SCENES = ["bg1", "bg2", "bg3", "bg4", "bg5", "bg6", "bg7", "bg8"]
FRAME = {s: i + 2 for i, s in enumerate(SCENES)}

# Hit areas: scene -> list of (x, y, factor, what). The factor here is the one the placement
# uses (for bg1's hit 7 and bg8's hits 2 and 3 the one before the flag changes it).
HITS = {
    "bg1": [(270, 215, 2.7, "the shelf"), (905, 150, 8, "the lock of the gate"),
            (690, 320, 16, "the cabinet"), (800, 320, 16, "the tool rack"),
            (910, 320, 16, "a poster"), (690, 425, 16, "the gate lock"),
            (850, 425, 16, "the ticket box"), (690, 150, 8, "the ride"),
            (560, 320, 12, "the small chest")],
    "bg2": [(573, 300, 3, "the toy stall")],
    "bg3": [(330, 290, 3, "the carousel"), (860, 290, 4, "the bell stand")],
    "bg4": [(200, 200, 5, "the box"), (520, 190, 8, "the cupboard"),
            (820, 190, 10, "the fuse board"), (520, 400, 8, "the chest"),
            (900, 380, 3.5, "the workbench")],
    "bg5": [(300, 330, 2, "the bolt holes"), (740, 150, 5, "the pump house"),
            (990, 150, 6, "the cog box"), (820, 290, 8, "the gear wheel"),
            (760, 460, 5, "the rubble")],
    "bg7": [(330, 260, 7, "the tent"), (620, 140, 22, "a chalk mark"),
            (640, 330, 15, "the wagon"), (930, 300, 5, "the door")],
    "bg8": [(260, 200, 8, "the handle post"), (560, 210, 4, "the crystal stand"),
            (870, 210, 4, "the lock stand"), (180, 430, 10, "a scratch"),
            (470, 430, 5, "the pit"), (880, 430, 4, "the exit")],
}
STRIP_FILL = "#141414"
# The shell's signs, placed in a 150 x 50 button: a zoom out, a way back, and both together.
OUT = ch("out", "GlyphArrowDown", 57, 14, scale=0.9)
BACK_AND_OUT = [ch("back", "GlyphArrowLeft", 39, 7, scale=0.9),
                ch("out", "GlyphArrowDown", 77, 14, scale=0.9)]
BACK = {"bg1": "sback_btn", "bg2": "pback_btn", "bg3": "vback_btn", "bg4": "back_btn",
        "bg5": "vback_btns", "bg7": "back_btnm", "bg8": "back_btnj"}


def hit(scene, n):
    x, y, f, _ = HITS[scene][n - 1]
    return (x, y, f)


def level_object():
    kids = []
    for s in SCENES:
        kids.append(ch("baseImage", "l3Pic_" + s, 0, 0, frames=FRAME[s]))
    for s, hits in HITS.items():
        for n, (x, y, f, what) in enumerate(hits, 1):
            kids.append(ch(f"hit{n}", hit_area(f"l3Hit_{s}_{n}", what, f), x, y, frames=FRAME[s]))
    # Drawn signs, not words, so that they read the same in every language: the down arrow
    # zooms out, the left arrow goes back to the scene before; a button that does both shows both.
    button = shape([0, 0, 150, 50], "#5a2a2a", line="#ffffff")
    zoom_out = sym("l3ZoomOut", shape=button, hand=True, children=[OUT])
    back_or = sym("l3BackOrZoomOut", shape=button, hand=True, children=BACK_AND_OUT)
    for s, b in BACK.items():
        kids.append(ch(b, back_or if s in ("bg2", "bg3") else zoom_out, 15, 15, frames=FRAME[s]))
    every = [1, 9]
    kids += [
        ch("panel_stop_mc", sym("l3PanelStop", shape=shape([0, 0, 1147, 545], "#000000",
                                                            kind="rect", alpha=0.55)),
           0, 0, frames=every, visible=False),
        # An opaque ground under the whole strip: the strip's window and the half-transparent
        # page buttons would let a zoomed picture show through at the sides.
        ch("stripGround", sym("l3StripGround", shape=shape([0, 0, 1147, 114], STRIP_FILL,
                                                            kind="rect")), 0, 545, frames=every),
        ch("storagedevice", strip(), 0, 545, frames=every),
        ch("prev_inv", sym("l3PrevPage", shape=shape([0, 0, 140, 84], "#2a4a6a", line="#ffffff"),
                           hand=True,
                           children=[ch("arrow", "GlyphArrowLeft", 55, 18, scale=1.25)]),
           20, 560, frames=every),
        ch("phit", sym("l3PageCover", shape=shape([0, 0, 140, 84], "#000000", kind="rect",
                                                  alpha=0.45)), 20, 560, frames=every),
        ch("next_inv", sym("l3NextPage", shape=shape([0, 0, 140, 84], "#2a4a6a", line="#ffffff"),
                           hand=True,
                           children=[ch("arrow", "GlyphArrowRight", 55, 18, scale=1.25)]),
           987, 560, frames=every),
        ch("nhit", "l3PageCover", 987, 560, frames=every),
    ]
    for n in range(1, 8):
        kids.append(ch(f"panel{n}", panel(n), -1037, 310, frames=every))
    kids += [
        ch("stop_mc", sym("l3Stop", shape=shape([0, 0, 1147, 659], "#000000", kind="rect",
                                                alpha=0.08)), 0, 0, frames=every, visible=False),
        ch("levelCompleted", "LevelCompletedBanner", 570, -331, frames=every),
    ]
    labels = {s: FRAME[s] for s in SCENES}
    # Inserted first so that it leads the file.
    symbols.insert(0, {"name": "l3Level", "class": "level3", "frames": 9, "labels": labels,
                       "plays": True, "children": kids})


def strip():
    kids = [ch(f"pos{k}", "l3Slot", 185 + 160 * (k - 1), 7) for k in range(1, 31)]
    sym("l3Slot", shape=shape([0, 0, 140, 100], "#2a2a2a", kind="rect", line="#777777"))
    count = sym("l3CountText", text={"text": "", "size": 18, "color": "#ffffff", "align": "right",
                                     "box": [0, 0, 36, 24]})
    for n in range(1, 43):
        st = STATES.get(n)
        state = sym(f"l3State{n}", frames=len(st) if st else 1,
                    shape=shape([4, 4, 132, 92], "#6a5a2a" if n <= 7 else "#3a5a6a",
                                st[0] if st else f"{n}: {ITEMS[n]}", 16,
                                line="#ffe080" if n <= 7 else "#a0e0ff"),
                    captions=st)
        ok = [ch(f"obj{n}", state)]
        if n == 42:
            ok.append(ch("txt1", count, 96, 70))
        obj = sym(f"l3Stobj{n}", hand=True, children=ok)
        kids.append(ch(f"stobj{n}", obj, -400, 7))
    # The strip shows one page through a window over slots 1 to 5.
    s = {"name": "l3Strip", "shape": shape([0, 0, 1147, 114], STRIP_FILL, kind="rect"),
         "clip": [175, 0, 800, 114], "children": kids}
    symbols.append(s)
    return "l3Strip"


PANEL_TITLES = {1: "item 1: the music box", 2: "item 2: the locket", 3: "item 3: the map",
                4: "item 4: the envelope", 5: "item 5: the ticket stub",
                6: "item 6: the puzzle box", 7: "item 7: the purse"}


def panel(n):
    title = label(f"l3PanelTitle{n}", [-280, -240, 560, 40], PANEL_TITLES[n], 20)
    close = "l3Close"
    if n == 1:
        sym("l3Close", shape=shape([0, 0, 110, 44], "#7a2a2a", line="#ffffff"), hand=True,
            children=[ch("cross", "GlyphCross", 41, 8)])
    kids = [ch(None, title), ch("objj", panel_content(n), 0, 0)]
    if n == 4:
        kids.append(ch("hitstobj7", target("l3Target7", 38, "slit it open"), -120, 120))
    kids.append(ch(f"close{n}", close, 290, -240))
    return sym(f"l3Panel{n}", cls="fghgkjhlk_211" if n == 4 else None,
               shape=shape([-420, -250, 840, 470], "#30304a", line="#c0c0ff", lw=3),
               children=kids)


def stage_captions(name, caps):
    """The heading of a panel's content, one label a frame so that it follows the stage."""
    return [ch(None, label(f"{name}{k}", [-360, -180, 720, 40], c, 20), frames=k)
            for k, c in enumerate(caps, 1)]


def panel_content(n):
    box = [-380, -190, 760, 300]
    if n in (1, 2, 5):
        cls = {1: "dfvdvcopy6_203", 2: "dfvdvcopy2_209", 5: "dfvdvcopy4_206"}[n]
        what = {1: "the music box", 2: "the locket", 5: "the ticket stub"}[n]
        caps = {1: ["the music box: shut", "the music box: open; its tune card reads 5 3 2 4"],
                2: ["the locket: shut", "the locket: open; engraved inside: 2 3 2 2"],
                5: ["the ticket stub", "the ticket stub: nothing on its back"]}[n]
        return sym(f"l3Panel{n}Content", cls=cls, frames=2,
                   shape=shape(box, "#3a3a3a"),
                   children=stage_captions(f"l3Panel{n}Caption", caps) + [
                             ch("zs", step(f"l3Step_panel{n}", "open " + what), -120, -40,
                                frames=1)])
    if n == 3:
        cap = label("l3Panel3Caption", [-360, -180, 720, 40],
                    "the map: a dial lock is marked on it, 5 4 3 2", 20)
        return sym("l3Panel3Content", shape=shape(box, "#3a3a3a"), children=[ch(None, cap)])
    if n == 4:
        caps = ["the envelope: sealed; slit it open", "the envelope: open; a crank inside"]
        return sym("l3Panel4Content", cls="fcdgcopy_212", frames=2, shape=shape(box, "#3a3a3a"),
                   children=stage_captions("l3Panel4Caption", caps) + [
                             ch("thing8", pickup("l3Pick8", 8, ITEMS[8]), -110, -30, frames=2)])
    if n == 6:
        caps = ["the puzzle box: shut", "the puzzle box: 1 of 4 lids open",
                "the puzzle box: 2 of 4 lids open", "the puzzle box: 3 of 4 lids open",
                "the puzzle box: open; two gears inside"]
        return sym("l3Panel6Content", cls="jhjuy_217", frames=5, shape=shape(box, "#3a3a3a"),
                   children=stage_captions("l3Panel6Caption", caps) + [
                             ch("zs", step("l3Step_panel6", "open the next lid"), -120, -110,
                                frames=[1, 4]),
                             ch("thing9", pickup("l3Pick9", 9, ITEMS[9]), -240, -10, frames=5),
                             ch("thing10", pickup("l3Pick10", 10, ITEMS[10]), 20, -10,
                                frames=5)])
    caps = ["the purse: shut", "the purse: open; a tent peg inside"]
    return sym("l3Panel7Content", cls="fgfgfrt_222", frames=2, shape=shape(box, "#3a3a3a"),
               children=stage_captions("l3Panel7Caption", caps) + [
                         ch("zs", step("l3Step_panel7", "open the purse"), -120, -40, frames=1),
                         ch("thing18", pickup("l3Pick18", 18, ITEMS[18]), -110, -30, frames=2)])


# ================= the scenes =================

def picture(scene, heading, children, cls=None, fill="#1e2a1a"):
    head = label(f"l3Head_{scene}", [0, 0, 1147, 40], heading, 22)
    return sym(f"l3Pic_{scene}", cls=cls, shape=shape([0, 0, 1147, 545], fill, kind="rect"),
               children=[ch(None, head, 0, 8)] + children)


def pick_at(name, item, x, y, scale=1):
    return ch(name, pickup(f"l3Pick{item}", item, ITEMS[item]), x, y, scale=scale)


def bg1():
    # The shelf, left half of hit 1's view: six slots in two rows.
    slots = []
    fig_caps = ["empty"] + [ITEMS[i] for i in (24, 21, 22, 26, 25, 23)]
    for k in range(1, 7):
        s = sym(f"l3Figure{k}", frames=7,
                shape=shape([0, 0, 150, 60], "#5a4a30", f"slot {k}: empty", 17, line="#e0c080"),
                captions=[f"slot {k}: {c}" for c in fig_caps])
        tgt = sym(f"l3SlotTarget{k}", cls=["gthhycopy2_294", "gthhycopy3_297", "gthhycopy6_303",
                                           "gthhycopy_291", "gthhycopy4_300",
                                           "gthhycopy5_306"][k - 1], frames=2,
                  children=[ch(f"hitstobj{k}", target(f"l3Target{k}", "21-26", "a figure"), 0, 0,
                               frames=1)])
        ss = sym(f"l3Slot{k}", children=[ch("s", s, 0, 0), ch("tgt", tgt, -45, 66)])
        r, c = divmod(k - 1, 3)
        slots.append(ch(f"ss{k}", ss, 120 + c * 320, 190 + r * 170, frames=[1, 2]))
    caps = ["the shelf: six empty slots, one figure each",
            "the shelf: full; a drawer opened below"]
    shelf = sym("l3Shelf", cls="ghb_289", frames=2,
                shape=shape([60, 80, 1030, 60], "#4a3a60", caps[0], 22, line="#d8c8ff"),
                captions=caps,
                children=slots + [
                    ch("thing14", pickup("l3Pick14", 14, ITEMS[14]), 300, 440, frames=2),
                    ch("thing41", pickup("l3Pick41", 41, ITEMS[41]), 620, 440, frames=2)])

    # The lock of the gate (hit 2): cup1 with spr1.
    spr1 = dial_board("l3Spr1", "spr1", 8, 330, 300, "set the four dials (1 to 8)")
    caps = ["the gate's lock: closed", "the gate's lock: open; the gate leads to the toy stall"]
    cup1 = sym("l3Cup1", cls="hgbjnhcopy2_276", frames=2,
               shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
               captions=caps,
               children=[ch("spr1", spr1, 0, 0, frames=1),
                         ch("zs1", big("l3Step_cup1", "#8a6a1a", "#ffe0a0", "tap: toy stall"),
                            60, 160, frames=2)])

    # The cabinet (hit 3): cup2 takes item 13, then the swap board spr2, then item 12.
    spr2 = swap_board("l3Spr2", "spr2", 16, 4, 380, 180)
    caps = ["the cabinet: its hinges are rusted stiff", "the cabinet: ajar; a tile puzzle inside",
            "the cabinet: open"]
    cup2 = sym("l3Cup2", cls="dcxsfccopy2_273", frames=3,
               shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
               captions=caps,
               children=[ch("hitstobj11", target("l3Target11", 13, "oil the hinges"), 450, 300,
                            frames=1),
                         ch("spr2", spr2, 0, 0, frames=2),
                         ch("thing12", pickup("l3Pick12", 12, ITEMS[12]), 460, 300, frames=3)])

    # The tool rack (hit 4): place10.
    caps = ["the tool rack: a clamp holds it shut", "the tool rack: opening…",
            "the tool rack: open"]
    place10 = sym("l3Place10", cls="dxcfde_267", frames=3,
                  shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
                  captions=caps,
                  children=[ch("hitstobj10", target("l3Target10", 41, "undo the clamp"), 450,
                               300, frames=1),
                            ch("thing13", pickup("l3Pick13", 13, ITEMS[13]), 460, 300,
                               frames=3)])

    # A poster (hit 5): the clue of spr1.
    poster = sym("l3Poster1", shape=shape([160, 120, 830, 360], "#602a2a",
                                          "the poster: gate lock code 8 2 6 4", 40,
                                          line="#ffc0c0"))

    # The gate lock (hit 6): place9, whose chain opens door2.
    caps = ["the gate lock: locked", "the gate lock: turning…", "the gate lock: turning…",
            "the gate lock: turning…", "the gate lock: open"]
    place9 = sym("l3Place9", cls="fdcv_278", frames=5,
                 shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
                 captions=caps,
                 children=[ch("hitstobj9", target("l3Target9", 12, "unlock it"), 450, 300,
                              frames=1)])
    caps = ["the side gate: shut", "the side gate: open"]
    door2 = sym("l3Door2Bg1", cls="hgbjnhcopy3_287", frames=2,
                shape=shape([0, 0, 150, 200], "#3a3a5a", caps[0], 16, line="#c0c0ff"),
                captions=caps,
                children=[ch("zs1", step("l3Step_door2bg1", "carousel", 130, 60), 10, 130,
                             frames=2)])

    # The ticket box (hit 7): cup4 with spr4, the opener beside it.
    spr4 = dial_board("l3Spr4", "spr4", 5, 330, 260, "set the four dials (1 to 5)", frames=2,
                      dial_frames=[1, 2])
    caps = ["the ticket box: locked", "the ticket box: open; the ride runs on"]
    cup4 = sym("l3Cup4", cls="hgbjnhcopy4_228", frames=2,
               shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
               captions=caps, children=[ch("puz", spr4, 0, 0, frames=1)])
    # spr4's second frame: the lock open, its dials put away.
    for s in symbols:
        if s["name"] == "l3Spr4":
            s["frameShapes"] = {"2": {"caption": "the ticket box's lock: open", "captionSize": 30}}
    caps = ["the lid: shut", "the lid: up"]
    opener = sym("l3Opener4", cls="bgvbhtfcopy2_310", frames=2,
                 shape=shape([0, 0, 200, 60], "#4a3a60", caps[0], 18, line="#d8c8ff"),
                 captions=caps,
                 children=[ch("zs1", step("l3Step_opener", "lift the lid", 200, 60), 0, 70,
                              frames=1)])

    # The ride (hit 8).
    stages = {1: "the ride: no token in its slot", 2: "the ride: ready; take a seat",
              3: "the ride: riding round…", 35: "the ride: through the gate…",
              44: "the ride: the gate is shut, back again…", 74: "the ride: back"}
    caps = run_captions(74, stages)
    ride = sym("l3Ride", cls="yhbgt_312", frames=74,
               shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
               captions=caps,
               children=[ch("hitstobj8", target("l3Target8", 11, "drop in the token"), 450, 300,
                            frames=1),
                         ch("zs1", step("l3Step_ride", "ride"), 450, 300, frames=2)])

    # The small chest (hit 9): cup3 with spr3.
    spr3 = dial_board("l3Spr3", "spr3", 3, 330, 260, "set the four dials (1 to 3)")
    caps = ["the small chest: locked", "the small chest: open"]
    cup3 = sym("l3Cup3", cls="gvfgv_281", frames=2,
               shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
               captions=caps,
               children=[ch("spr3", spr3, 0, 0, frames=1),
                         ch("thing17", big("l3Pick17", "#3a8a3a", "#b0ffb0", "take: 17 lever",
                                         -200, 1430, 150), 60,
                            160, frames=2)])

    kids = [
        looked_at("place1", shelf, hit("bg1", 1)),
        looked_at("cup1", cup1, hit("bg1", 2)),
        looked_at("cup2", cup2, hit("bg1", 3)),
        looked_at("place10", place10, hit("bg1", 4)),
        looked_at(None, poster, hit("bg1", 5), 0, 0),
        looked_at("place9", place9, hit("bg1", 6)),
        looked_at("cup4", cup4, hit("bg1", 7)),
        # Just outside the view at factor 16, inside it at 10 (and drawn for that factor): seen
        # once the box's lock is open.
        ch("opener4", opener, 887, 425, scale=0.1),
        looked_at("place8", ride, hit("bg1", 8)),
        looked_at("cup3", cup3, hit("bg1", 9)),
        ch("door2", door2, 330, 330),
        pick_at("thing11", 11, 60, 420),
    ]
    picture("bg1", "bg1 - the fairground gate", kids, cls="bgvhbgfhtb_227")

    # bg2: the figures.
    figs = []
    for i, n in enumerate(range(21, 27)):
        r, c = divmod(i, 3)
        figs.append(ch(f"thing{n}", pickup(f"l3Pick{n}", n, ITEMS[n]), 160 + c * 300,
                       200 + r * 140))
    figures = sym("l3Figures", cls="dfc_337",
                  shape=shape([60, 80, 1030, 70], "#4a3a60", "the toy stall: six figures", 22,
                              line="#d8c8ff"), children=figs)
    picture("bg2", "bg2 - the toy stall", [looked_at("figures", figures, hit("bg2", 1))],
            fill="#2a1e30")


def bg3():
    p = hit("bg3", 1)
    stages = {1: "the carousel: two wheels are missing", 2: "the carousel: one wheel on",
              3: "the carousel: both wheels on; its lever is missing",
              4: "the carousel: turning…", 6: "the carousel: turned; the bell rang"}
    caps = run_captions(6, stages)
    place12 = sym("l3Place12", cls="cdsfc_350", frames=6,
                  shape=shape([60, 80, 500, 70], "#4a3a60", caps[0], 18, line="#d8c8ff"),
                  captions=caps,
                  children=[ch("hitstobj12", target("l3Target12", "15/16", "fit a wheel"), 160,
                               250, frames=[1, 2]),
                            ch("hitstobj13", target("l3Target13", 17, "fit the lever"), 160, 250,
                               frames=3)])
    stages = {1: "the bell man: asleep", 2: "the bell man: waking up…",
              3: "the bell man: awake, he wants a bell", 4: "the bell man: ringing…",
              5: "the bell man: gave you a music box"}
    caps = run_captions(5, stages)
    sna = sym("l3Sna", cls="frde_347", frames=5,
              shape=shape([590, 80, 500, 70], "#4a3a60", caps[0], 18, line="#d8c8ff"),
              captions=caps,
              children=[ch("hitstobj14", target("l3Target14", 19, "give the bell"), 720, 250,
                           frames=3)])
    stages = {1: "the bell stand: a hook is missing", 2: "the bell stand: opening…",
              4: "the bell stand: open"}
    caps = run_captions(4, stages)
    place15 = sym("l3Place15", cls="fvcvg_361", frames=4,
                  shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
                  captions=caps,
                  children=[ch("hitstobj15", target("l3Target15", 14, "hang the hook"), 450, 300,
                               frames=1),
                            ch("thing19", pickup("l3Pick19", 19, ITEMS[19]), 460, 300,
                               frames=4)])
    kids = [looked_at("place12", place12, p), looked_at("sna", sna, p),
            looked_at("place15", place15, hit("bg3", 2)),
            pick_at("thing2", 2, 80, 440), pick_at("thing15", 15, 470, 440),
            pick_at("thing16", 16, 860, 440)]
    picture("bg3", "bg3 - the carousel", kids, cls="dfccopy_346", fill="#1e2430")


def bg4():
    caps = ["the hole: a fuse is missing", "the hole: the fuse is in", "the hole: done"]
    hole = sym("l3Hole", cls="fhgfkjhlk_232", frames=3,
               shape=shape([600, 170, 480, 60], "#3a3050", caps[0], 18, line="#d8c8ff"),
               captions=caps,
               children=[ch("hitstobj17", target("l3Target17", 32, "put in the fuse"), 720, 260,
                            frames=1),
                         ch("zs1", step("l3Step_hole", "switch on"), 720, 260, frames=2)])
    stages = {1: "the box: screwed shut", 2: "the box: unscrewing…", 7: "the box: open"}
    caps = run_captions(7, stages)
    place16 = sym("l3Place16", cls="hghbtg_229", frames=7,
                  shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
                  captions=caps,
                  children=[ch("hitstobj16", target("l3Target16", 20, "unscrew it"), 450, 300,
                               frames=1),
                            ch("thing3", pickup("l3Pick3", 3, ITEMS[3]), 150, 300, frames=7),
                            ch("hole", hole, 0, 0, frames=7)])
    caps = ["the cupboard: locked", "the cupboard: unlocked, still shut",
            "the cupboard: open; four plugs"]
    place18 = sym("l3Place18", cls="tyhtucopy_259", frames=3,
                  shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
                  captions=caps,
                  children=[ch("hitstobj18", target("l3Target18", 27, "unlock it"), 450, 300,
                               frames=1),
                            ch("zs1", step("l3Step_place18", "open it"), 450, 300, frames=2)] +
                  [ch(f"thing{n}", pickup(f"l3Pick{n}", n, ITEMS[n]), 60 + (n - 28) * 260, 300,
                      frames=3) for n in range(28, 32)])
    colours = {1: "red", 2: "green", 3: "blue", 4: "yellow"}
    sockets = []
    for k in range(1, 5):
        sk = sym(f"l3Socket{k}", frames=2,
                 shape=shape([0, 0, 240, 60], "#303030", f"{colours[k]} socket: empty", 16,
                             line="#c0c0c0"),
                 captions=[f"{colours[k]} socket: empty", f"{colours[k]} socket: plugged"],
                 children=[ch(f"hitstobj{18 + k}",
                              target(f"l3Target{18 + k}", 27 + k, f"the {colours[k]} plug"), 0,
                              80, frames=1)])
        sockets.append(ch(f"s{k}", sk, 60 + (k - 1) * 260, 200, frames=[1, 2]))
    caps = ["the fuse board: four empty sockets", "the fuse board: all plugged; a fuse fell out"]
    place19 = sym("l3Place19", cls="ghbgvh_243", frames=2,
                  shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
                  captions=caps,
                  children=sockets + [ch("thing32", pickup("l3Pick32", 32, ITEMS[32]), 460, 400,
                                         frames=2)])
    spr5 = dial_board("l3Spr5", "spr5", 5, 330, 260, "set the four dials (1 to 5)")
    caps = ["the chest: locked", "the chest: open"]
    cup5 = sym("l3Cup5", cls="gfgvfg_237", frames=2,
               shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
               captions=caps,
               children=[ch("spr5", spr5, 0, 0, frames=1),
                         ch("thing27", pickup("l3Pick27", 27, ITEMS[27]), 460, 300, frames=2)])
    spr6 = swap_board("l3Spr6", "spr6", 12, 4, 380, 200)
    caps = ["the workbench drawer: a tile puzzle", "the workbench drawer: open"]
    cup6 = sym("l3Cup6", cls="ghby_370", frames=2,
               shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
               captions=caps,
               children=[ch("spr6", spr6, 0, 0, frames=1),
                         ch("thing20", pickup("l3Pick20", 20, ITEMS[20]), 460, 300, frames=2)])
    caps = ["the back door: shut", "the back door: open", "the back door: through it…"]
    door2 = sym("l3Door2Bg4", cls="ghbty_255", frames=3,
                shape=shape([0, 0, 150, 200], "#3a3a5a", caps[0], 16, line="#c0c0ff"),
                captions=caps,
                children=[ch("zs1", step("l3Step_door2bg4", "go through", 130, 60), 10, 130,
                             frames=2)])
    kids = [looked_at("place16", place16, hit("bg4", 1)),
            looked_at("place18", place18, hit("bg4", 2)),
            looked_at("place19", place19, hit("bg4", 3)),
            looked_at("cup5", cup5, hit("bg4", 4)),
            looked_at("cup6", cup6, hit("bg4", 5)),
            ch("door2", door2, 40, 300)]
    picture("bg4", "bg4 - behind the ride", kids, fill="#2a2418")


def bg5():
    p = hit("bg5", 1)
    holes, runs = [], []
    run_sym = sym("l3HoleRun", cls="dfvdrg_422", frames=31,
                  shape=shape([0, 0, 180, 40], "#203040", "bolt turning: idle", 14,
                              line="#80a0c0"),
                  captions=run_captions(31, {1: "bolt turning: idle", 2: "bolt turning…",
                                             31: "bolt turning: done"}))
    classes = ["uhnicopy4_414", "ftujygoijup_418", "djhutgoyuhl_419", "fjggfhgk_420",
               "rduhrtjhuk_417"]
    for k in range(1, 6):
        m = 24 + k
        h = sym(f"l3HolePlace{k}", cls=classes[k - 1], frames=3,
                shape=shape([0, 0, 190, 60], "#3a3050", f"hole {k}: empty", 16, line="#d8c8ff"),
                captions=[f"hole {k}: empty", f"hole {k}: bolt in", f"hole {k}: bolt turned"],
                children=[ch(f"hitstobj{m}", sym(f"l3Target{m}", shape=shape(
                              [0, 0, 190, 70], "#a03a3a", "use 42: a bolt", 17, line="#ffb0b0"),
                              hand=True), 0, 70, frames=1),
                          ch("zs1", step(f"l3Step_hole{k}", "turn it", 190, 70), 0, 70,
                             frames=2)])
        x = 60 + (k - 1) * 205
        holes.append(looked_at(f"place{m}", h, p, x, 150))
        runs.append(looked_at(f"ho{k}", run_sym, p, x + 5, 320))
    hole_cap = label("l3HolesCap", [60, 80, 1030, 40],
                     "the bolt holes: a bolt in each, then turn them (the pump house first)", 20)

    stages = {1: "the pump house: its crank is missing", 2: "the pump house: cranking…",
              7: "the pump house: open; its valve is shut", 8: "the pump house: opening…",
              12: "the pump house: valve open; the bolts can turn",
              13: "the pump house: pumping…", 14: "the pump house: pumped"}
    caps = run_captions(14, stages)
    thing6 = pickup("l3Pick6", 6, ITEMS[6])
    place23 = sym("l3Place23", cls="gvfgt_384", frames=14,
                  shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
                  captions=caps,
                  children=[ch("hitstobj23", target("l3Target23", 8, "fit the crank"), 450, 300,
                               frames=1),
                            ch("thing6", thing6, 200, 300, frames=7),
                            ch("zs1", step("l3Step_place23", "open the valve"), 600, 300,
                               frames=7),
                            ch("thing6", thing6, 200, 300, frames=12),
                            ch("thing6", thing6, 200, 300, frames=14)])
    caps = ["the cog box: needs a pump", "the cog box: pumped up; release it", "",
            "the cog box: open"]
    place24 = sym("l3Place24", cls="gvfvggr_398", frames=4,
                  shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
                  captions=caps,
                  children=[ch("hitstobj24", target("l3Target24", 33, "attach the pump"), 450,
                               300, frames=1),
                            ch("zs1", step("l3Step_place24", "release it"), 450, 300, frames=2),
                            ch("thing35", pickup("l3Pick35", 35, ITEMS[35]), 250, 300,
                               frames=4),
                            ch("thing36", pickup("l3Pick36", 36, ITEMS[36]), 650, 300,
                               frames=4)])
    caps = ["the gear wheel: needs a gear (once all bolts turn)", "the gear wheel: needs a cog",
            "the gear wheel: needs the other cog", "the gear wheel: stiff; give it two turns",
            "the gear wheel: one more turn", "the gear wheel: needs the other gear",
            "the gear wheel: complete; the passage opens"]
    place30 = sym("l3Place30", cls="gvfgb_380", frames=7,
                  shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
                  captions=caps,
                  children=[ch("hitstobj30", target("l3Target30", "9/10", "fit a gear"), 450,
                               300, frames=1),
                            ch("hitstobj31", target("l3Target31", "35/36", "fit a cog"), 450,
                               300, frames=2),
                            ch("hitstobj32", target("l3Target32", "35/36", "fit the other cog"),
                               450, 300, frames=3),
                            ch("zs1", step("l3Step_place30", "turn the wheel"), 450, 300,
                               frames=[4, 5]),
                            ch("hitstobj33", target("l3Target33", "9/10", "fit the other gear"),
                               450, 300, frames=6)])
    caps = run_captions(25, {1: "passage: shut", 2: "passage: walking…"})
    passage = sym("l3Passage", cls="ssdcfe_406", frames=25,
                  shape=shape([0, 0, 170, 200], "#3a3a5a", caps[0], 16, line="#c0c0ff"),
                  captions=caps,
                  children=[ch("zs1", step("l3Step_passage", "go through", 150, 60), 10, 130)])
    rubble = label("l3RubbleCap", [60, 80, 1030, 40], "the rubble: five bolts lie about", 24)
    r = hit("bg5", 5)
    kids = [looked_at(None, hole_cap, p, 0, 0)] + holes + runs + [
        looked_at("place23", place23, hit("bg5", 2)),
        looked_at("place24", place24, hit("bg5", 3)),
        looked_at("place30", place30, hit("bg5", 4)),
        looked_at(None, rubble, r, 0, 0)]
    for i, k in enumerate(range(42, 47)):
        row, col = divmod(i, 3)
        kids.append(looked_at(f"thing{k}", sym(f"l3Piece{k}", shape=shape(
            [0, 0, 220, 76], "#3a8a3a", "take: 42 a bolt", 18, line="#b0ffb0"), hand=True),
            r, 150 + col * 300, 200 + row * 150))
    # The passage is drawn at full size at the picture's free right edge.
    kids += [pick_at("thing4", 4, 40, 60), pick_at("thing38", 38, 40, 440),
             ch("passage", passage, 960, 230)]
    picture("bg5", "bg5 - the pump yard", kids, cls="gfhbvt_379", fill="#1e2a2a")


def bg6():
    picture("bg6", "bg6 - along the dark path…", [], fill="#101018")


def bg7():
    stages = {1: "the tent: folded", 2: "the tent: unfolding…",
              46: "the tent: up, one peg is missing", 47: "the tent: pegging it…",
              78: "the tent: pegged; a flap opened"}
    caps = run_captions(78, stages)
    place31 = sym("l3Place31", cls="dcsaxe_459", frames=78,
                  shape=shape([60, 80, 500, 70], "#4a3a60", caps[0], 18, line="#d8c8ff"),
                  captions=caps,
                  children=[ch("hitstobj34", target("l3Target34", 18, "peg it"), 160, 250,
                               frames=46),
                            ch("thing40", pickup("l3Pick40", 40, ITEMS[40]), 160, 250,
                               frames=78)])
    spr7 = dial_board("l3Spr7", "spr7", 5, 600, 250, "set the four dials (1 to 5)")
    caps = ["the tent's cash box: locked", "the tent's cash box: open"]
    cup7 = sym("l3Cup7", cls="hjhyuj_430", frames=2,
               shape=shape([590, 80, 500, 70], "#4a3a60", caps[0], 18, line="#d8c8ff"),
               captions=caps,
               children=[ch("spr7", spr7, 0, 0, frames=1),
                         ch("thing7", pickup("l3Pick7", 7, ITEMS[7]), 720, 250, frames=2)])
    mark = label("l3Chalk", [160, 200, 830, 120], "chalked on the post: 5 4 3 2", 44)
    spr10 = swap_board("l3Spr10", "spr10", 16, 4, 380, 180)
    caps = ["the wagon door: a tile puzzle", "the wagon door: unlocked"]
    doo = sym("l3Doo", frames=2, shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22,
                                             line="#d8c8ff"), captions=caps,
              children=[ch("spr10", spr10, 0, 0, frames=1)])
    stages = {1: "the wagon: no ticket, no entry", 2: "the wagon: rolling up…",
              60: "the wagon: here"}
    caps = run_captions(60, stages)
    place32 = sym("l3Place32", cls="dscfcopy3_435", frames=60,
                  shape=shape([60, 420, 1030, 60], "#4a3a60", caps[0], 20, line="#d8c8ff"),
                  captions=caps,
                  children=[ch("hitstobj35", target("l3Target35", 40, "show the ticket"), 450,
                               200, frames=1),
                            ch("doo", doo, 0, 0, frames=60)])
    stages = {1: "the far door: locked from the wagon", 2: "the far door: opening…"}
    caps = run_captions(46, stages)
    door = sym("l3Door7", cls="hny_476", frames=46,
               shape=shape([60, 80, 1030, 70], "#3a3a5a", caps[0], 22, line="#c0c0ff"),
               captions=caps,
               children=[ch("zs1", step("l3Step_door7", "open the door"), 450, 300, frames=1)])
    h1 = hit("bg7", 1)
    kids = [looked_at("place31", place31, h1), looked_at("cup7", cup7, h1),
            looked_at(None, mark, hit("bg7", 2), 0, 0),
            looked_at("place32", place32, hit("bg7", 3)),
            looked_at("door", door, hit("bg7", 4))]
    picture("bg7", "bg7 - the wagon yard", kids, fill="#241a1a")


def bg8():
    stages = {1: "the lock stand: its hammer is missing", 2: "the lock stand: hammering…",
              18: "the lock stand: hammered; scratched on it: 5 4 3 2"}
    caps = run_captions(18, stages)
    place33 = sym("l3Place33", cls="hygthy_517", frames=18,
                  shape=shape([60, 80, 1030, 50], "#4a3a60", caps[0], 20, line="#d8c8ff"),
                  captions=caps,
                  children=[ch("hitstobj36", target("l3Target36", 39, "hammer it"), 60, 400,
                               frames=1)])
    spr8 = dial_board("l3Spr8", "spr8", 5, 330, 260, "set the four dials (1 to 5)")
    caps = ["the lock box: locked", "the lock box: open"]
    cup8 = sym("l3Cup8", cls="hyuj_497", frames=2,
               shape=shape([310, 200, 530, 50], "#4a3a60", caps[0], 20, line="#d8c8ff"),
               captions=caps,
               children=[ch("spr8", spr8, 0, 0, frames=1),
                         ch("thing34", pickup("l3Pick34", 34, ITEMS[34]), 460, 300, frames=2)])
    caps = ["the handle post: its handle is missing", "the handle post: pull the handle",
            "the handle post: pulled"]
    place34 = sym("l3Place34", cls="tyiyoip_490", frames=3,
                  shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
                  captions=caps,
                  children=[ch("hitstobj37", target("l3Target37", 34, "fit the handle"), 450,
                               300, frames=1),
                            ch("zs1", step("l3Step_place34", "pull it"), 450, 300, frames=2)])
    run = sym("l3PlaHoleRun", cls="dfvdrgcopy4_534", frames=50,
              shape=shape([0, 0, 220, 50], "#203040", "a hole: still", 16, line="#80a0c0"),
              captions=run_captions(50, {1: "a hole: still", 2: "a hole: rumbling…",
                                         50: "a hole: opened"}))
    caps = ["the pit: four holes, shut", "the pit: open; something glints"]
    pla = sym("l3Pla", cls="vgfgvfdr_527", frames=2,
              shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
              captions=caps,
              children=[ch(f"ho{k}", run, 60 + (k - 1) * 260, 200, frames=[1, 2])
                        for k in range(1, 5)] +
              [ch("thing37", pickup("l3Pick37", 37, ITEMS[37]), 460, 330, frames=2)])
    spr9 = dial_board("l3Spr9", "spr9", 5, 330, 260, "set the four dials (1 to 5)")
    stages = {1: "the crystal stand: an empty socket", 2: "the crystal stand: rising…",
              8: "the crystal stand: a dial lock came up", 9: "the crystal stand: unlocking…",
              10: "the crystal stand: unlocked; the exit opens"}
    caps = run_captions(10, stages)
    cup9 = sym("l3Cup9", cls="vfcdvgr_491", frames=10,
               shape=shape([60, 80, 1030, 70], "#4a3a60", caps[0], 22, line="#d8c8ff"),
               captions=caps,
               children=[ch("hitstobj38", target("l3Target38", 37, "set the crystal"), 450, 300,
                            frames=1),
                         ch("spr9", spr9, 0, 0, frames=8)])
    scratch = label("l3Scratch", [160, 200, 830, 120], "scratched in the wall: 5 4 3 2", 44)
    stages = {1: "the exit: shut", 2: "the exit: opening…", 19: "the exit: open",
              20: "the exit: out of the yard!"}
    caps = run_captions(20, stages)
    fdoor = sym("l3Exit", cls="vfgvr_510", frames=20,
                shape=shape([60, 80, 1030, 70], "#3a5a3a", caps[0], 22, line="#c0ffc0"),
                captions=caps,
                children=[ch("zs1", step("l3Step_exit", "leave the fairground"), 450, 300,
                             frames=19)])
    kids = [looked_at("place34", place34, hit("bg8", 1)),
            looked_at("cup9", cup9, hit("bg8", 2)),
            looked_at("place33", place33, hit("bg8", 3)),
            looked_at("cup8", cup8, hit("bg8", 3)),
            looked_at(None, scratch, hit("bg8", 4), 0, 0),
            looked_at("pla", pla, hit("bg8", 5)),
            looked_at("fdoor", fdoor, hit("bg8", 6)),
            pick_at("thing39", 39, 40, 60)]
    picture("bg8", "bg8 - the last yard", kids, cls="dxcfxdc_483", fill="#18201a")


def write(path, header, syms):
    with open(os.path.join(HERE, path), "w", encoding="utf-8") as f:
        for line in header.strip().splitlines():
            f.write("// " + line + "\n" if line else "//\n")
        f.write('{\n  "symbols": [\n')
        f.write(",\n".join("    " + json.dumps(s, ensure_ascii=False) for s in syms))
        f.write("\n  ]\n}\n")


def main():
    level_object()
    level_syms = list(symbols)
    symbols.clear()
    for scene in (bg1, bg3, bg4, bg5, bg6, bg7, bg8):
        scene()
    write("level3.json", """
Level 3: the level object with its start frame and eight scene frames, its hit areas and back
buttons, the blockers, the inventory strip with its 42 objects, the seven detail panels with
their contents and the shell's completion banner. Scene pictures and their clips:
levels/level3/scenes.json. Written by levels/level3/gen_data.py; format: assets/FORMAT.md.

Hit areas stand over the scene picture with their point on what they look at; what a hit area
looks at is drawn in view units at 1/factor of its size, so that zoomed in it fills the view.
Everything a player taps is captioned: "look:" hit areas, "take:" pickups, "use N:" drop
targets (N the item it takes) and "tap:" step spots. The buttons of the level itself (back, zoom
out, the strip's pages, a panel's close) show the shell's signs instead. Objects not held wait
left of the strip's window, which an opaque ground underlies; the panels are drawn above the
strip and below stop_mc.
""", level_syms)
    write("scenes.json", """
Level 3's scene pictures bg1 to bg8 and their clips. Written by levels/level3/gen_data.py;
format: assets/FORMAT.md.

Choices where the game leaves a place open:
- The figures stand in bg2, the scene behind cup1; the picture with place12, sna and place15 is
  bg3's; cup5 and cup6 stand in bg4, cup7 in bg7.
- bg1: hit 2 looks at cup1, hit 9 at cup3 and hit 7 at cup4, whose opener stands beside it just
  outside the view at factor 16 and inside it at factor 10; hit 5 looks at the poster with
  spr1's code.
- The codes of the dial boards stand where the player finds them: spr1 on bg1's poster, spr3 in
  the open locket (panel 2), spr4 in the open music box (panel 1), spr5 on the map (panel 3),
  spr7 chalked in bg7 (hit 2), spr8 on the hammered lock stand (place33), spr9 scratched in bg8
  (hit 4).
- Every drop target, step spot and pickup stands only on the frames of its clip that wire it;
  a shelf slot's target clip drops its target once the slot holds a figure, a socket's target
  lives on the socket's empty frame.
- The doors that a scripted zoom-out leaves to be tapped (bg1's door2, bg4's door2) and bg5's
  passage are drawn at full size in the picture.
""", symbols)


if __name__ == "__main__":
    main()
