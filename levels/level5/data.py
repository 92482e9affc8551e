#!/usr/bin/env python3
# Writes level 5's authoring data, levels/level5/{level5,hub,scenes}.json, from one description:
# the placeholders of 350-odd symbols stay consistent (view geometry of the hit areas, captions
# per stage, the same target, step and pickup pictures everywhere). Change this script and run it
# from the repository's root: python3 levels/level5/data.py
import json, os, sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
VW, VH = 1147.0, 659.0

def r2(v):
    v = round(v, 2)
    return int(v) if v == int(v) else v

ITEMS = {1: "music box", 2: "wallet", 3: "lantern", 4: "tin box", 5: "chest", 6: "casket",
         7: "matches", 8: "rope", 9: "gear", 10: "crowbar", 11: "bait", 12: "brush", 13: "bucket",
         14: "red gem", 15: "bronze token", 16: "silver token", 17: "brass handle",
         18: "steel handle", 19: "blue gem", 20: "ticket", 21: "can opener", 22: "gold coin",
         23: "silver coin", 24: "winding key", 25: "(not in this level)", 26: "fuse", 27: "bulb",
         28: "chest key", 29: "flag", 30: "boat hook", 31: "oil can"}

class File:
    def __init__(self, name, header):
        self.name, self.header, self.syms = name, header, []
    def add(self, s):
        assert s["name"] not in ALL, s["name"]
        ALL.add(s["name"])
        self.syms.append(s)
        return s["name"]
    def write(self):
        with open(os.path.join(OUT, self.name), "w") as f:
            for line in self.header.strip("\n").split("\n"):
                f.write(("// " + line).rstrip() + "\n")
            f.write('{\n  "symbols": [\n')
            parts = []
            for s in self.syms:
                kids = s.pop("children", None)
                head = json.dumps(s, ensure_ascii=False)
                if kids:
                    head = head[:-1] + ', "children": [\n' + ",\n".join(
                        "      " + json.dumps(k, ensure_ascii=False) for k in kids) + "]}"
                parts.append("    " + head)
            f.write(",\n".join(parts) + "\n  ]\n}\n")

ALL = set()

def shape(kind, box, fill, cap=None, size=18, line=None, lw=None, alpha=None, capColor=None):
    s = {"kind": kind, "box": [r2(b) for b in box], "fill": fill}
    if alpha is not None: s["alpha"] = alpha
    if line: s["line"] = line; s["lineWidth"] = lw or 2
    if cap is not None: s["caption"] = cap; s["captionSize"] = r2(size)
    if capColor: s["captionColor"] = capColor
    return s

def ch(name, symbol, x=0, y=0, scale=None, frames=None, visible=None):
    c = {}
    if name: c["name"] = name
    c["symbol"] = symbol
    if frames is not None: c["frames"] = frames
    c["x"] = r2(x); c["y"] = r2(y)
    if scale is not None and scale != 1: c["scale"] = r2(scale) if scale >= 0.1 else round(scale, 4)
    if visible is not None: c["visible"] = visible
    return c

def captions(n, stages):
    """stages: {frame: caption}; each frame shows the caption of the last stage at or before it."""
    out, cur = [], stages[1]
    for f in range(1, n + 1):
        cur = stages.get(f, cur)
        out.append(cur)
    return out

def sym(f, name, cls=None, frames=1, shp=None, caps=None, kids=None, hand=None, plays=None, labels=None, clip=None, mouseChildren=None):
    s = {"name": name}
    if cls: s["class"] = cls
    if frames != 1: s["frames"] = frames
    if labels: s["labels"] = labels
    if plays: s["plays"] = True
    if shp: s["shape"] = shp
    if caps and frames > 1: s["captions"] = caps
    if clip: s["clip"] = clip
    if hand: s["hand"] = True
    if mouseChildren is not None: s["mouseChildren"] = mouseChildren
    if kids: s["children"] = kids
    return f.add(s)

# ---- standard pieces (view units: a spot fills the 1147 x 545 view above the strip) ----
def target(f, key, item, text, w=300, size=20):
    return sym(f, "l5Target_" + key, shp=shape("round", [0, 0, w, 100], "#a03a3a", f"use {item}: {text}", size, "#ffb0b0"), hand=True)

def targets_any(f, key, items, text, w=300, size=20):
    return sym(f, "l5Target_" + key, shp=shape("round", [0, 0, w, 100], "#a03a3a", f"use {' or '.join(map(str, items))}: {text}", size, "#ffb0b0"), hand=True)

def step(f, key, text, w=300, h=90, size=20):
    return sym(f, "l5Step_" + key, shp=shape("round", [0, 0, w, h], "#8a6a1a", "tap: " + text, size, "#ffe0a0"), hand=True)

PICKS = {}
def pick(f, item, w=240, size=20):
    key = (f.name, item, w)
    if key not in PICKS:
        PICKS[key] = sym(f, f"l5Pick{item}" + ("" if w == 240 else f"_{w}"),
                         shp=shape("round", [0, 0, w, 90], "#3a8a3a", f"take: {item} {ITEMS[item]}", size, "#b0ffb0"), hand=True)
    return PICKS[key]

def spot(f, name, cls, frames, stages, kids, title=(40, 75, 1067, 100), size=24, fill="#4a3a60"):
    return sym(f, name, cls, frames, shape("round", title, fill, stages[1], size, "#d8c8ff"),
               captions(frames, stages), kids)

# Row positions in a spot's view units: n boxes of width w centred across the view.
def row(n, w, x0=40, x1=1107):
    gap = ((x1 - x0) - n * w) / (n + 1)
    return [x0 + gap + k * (w + gap) for k in range(n)]

# ---- a hit area's view of the scene picture ----
class View:
    def __init__(self, f, bx, by):
        self.f, self.bx, self.by = f, bx, by
        self.hx = bx + (573.5 - 40) / f
        self.hy = by + (329.5 - 75) / f
        self.ox = self.hx - 573.5 / f
        self.oy = self.hy - 329.5 / f
        self.w, self.h = 1067 / f, 460 / f
    def at(self, vx=0, vy=0):
        return self.ox + vx / self.f, self.oy + vy / self.f

HITS = []  # (frame, n, view, caption)
def hit_area(f, frame, n, view, cap):
    name = f"l5Hit_{frame}_{n}"
    x0, y0 = view.bx - view.hx, view.by - view.hy
    band = sym(f, name + "_cap", shp=shape("none", [x0 - 4, y0 - 17, view.w + 8, 16], "#000000", cap, 12))
    sym(f, name, shp=shape("rect", [x0, y0, view.w, view.h], "#fff080", alpha=0.06, line="#fff080", lw=1),
        kids=[ch(None, band)], hand=True)
    HITS.append((frame, n, view, name))

def head(f, key, text, w=1147, x=0):
    return sym(f, "l5Head_" + key, shp=shape("none", [0, 0, w, 40], "#000000", text, 22))

###########################################################################################
LEVEL_HDR = """Level 5: the level object with its eight frames (frame 1 passed through, "bg1" to "bg6" the six
scenes, "bg7" the puzzle screen), its hit areas and back buttons, the blockers, the inventory
strip with its 31 objects, the six detail panels with their contents and boards `scsol1` and
`scsol2`, the board `scsol5` of the puzzle screen and the shell's completion banner. Scene
pictures and their clips: levels/level5/hub.json ("bg1", "bg2") and levels/level5/scenes.json
("bg3" to "bg6"). Format: assets/FORMAT.md. Written by levels/level5/data.py.

Hit areas stand over the scene picture with their point (x, y) on what they look at; each clip a
hit area looks at is drawn in view units at 1/factor of its size, so that zoomed in it fills the
view above the strip. A hit area is a thin outline with its caption above its top edge. Everything a
player taps is captioned: "take:" pickups, "use N:" drop targets (N the item it takes) and "tap:"
step spots; doors and passages are tapped without zooming. The buttons of the level itself (back,
zoom out, the strip's pages, a panel's close) show the shell's signs instead.

Drawing order: scene picture, hit areas, back buttons, `panel_stop_mc`, the strip's opaque ground,
strip and page buttons, panels, `stop_mc`, banner. Both blockers stand above every back button,
so no run or zoom can be cut short by leaving the scene; `panel_stop_mc` covers the scene only,
so the strip and an open panel stay usable.

Which hit area looks at which spot:
- bg1: hit1 the well (place4), hit2 the bait stall (item 11), hit3 the broom shed (item 12)
- bg2: hit1 the loose board (place5), hit2 the two booths (place22, place23), hit3 door 1's lock
  (place6), hit4 door 2's lock (place7), hit5 the cat (place10), hit6 the coin box (place11),
  hit7 token box A (place14), hit8 token box B (place15), hit9 cup 1, hit10 the lever of door 3,
  hit11 cup 2, hit12 cup 3, hit13 the notice board, hit14 the poster, hit15 a crack in the wall
- bg3: hit1 the cellar lamp (place17), hit2 the fuse box (place18), hit3 the fountain (place20),
  hit4 the shelf (items 26, 27)
- bg4: hit1 the flagpole (place21), hit2 the crate (item 5)
- bg5: hit1 the tarpaulin (item 20), hit2 the puzzle door (place25), hit3 the dial display, hit4
  the winch (place26), hit5 the boathouse wall (the puzzle's clue)
- bg6: hit1 to hit4 the four locks of the water gate (place27's targets 27 to 30), hit5 the big
  stone, hit6 the jetty post (place31), hit7 the iron cup (cup1), hit8 the boat and the oil can"""

HUB_HDR = """Level 5, scenes bg1 and bg2: their pictures, passages, doors and place clips, the board holders
with the boards `scsol3`, `scsol6` and `scsol7`. Format: assets/FORMAT.md. Clips that a hit area
looks at are drawn in view units at 1/factor of their size (see level5.json). Written by
levels/level5/data.py.

Choices where the game leaves a place open:
- The first-scene passage is `passage`, the door-3 opener `opener`; the doors stand in the picture
  and are tapped without zooming, each with its step spot beside it while it is open.
- Every drop target, step spot and pickup stands only on the frames of its clip that wire it.
- The clue of cup 3's board stands under the loose board (`place5`, after its step); the music
  box, wound, plays the code of cup 1's board; the two gems glow with the code of cup 2's board.
- The open stage of cup 2 shows an empty cup."""

SCENES_HDR = """Level 5, scenes bg3 to bg6: their pictures, the one-way passage, the boathouse door `fdoor`,
`place25`, the place clips, the dial display, the iron cup with `scsol4` and the clips of the
ending. Format: assets/FORMAT.md. Written by levels/level5/data.py.

Choices where the game leaves a place open:
- The one-way passage of bg4 is `passage`; the item-5 pickup clip `crate`; the item-20 cover
  `cover`; the dial display `display`, with its dials `s1` to `s9` showing the values 1 to 4.
- The water gate `place27` holds its four lock parts `ww1`-`ww4` and their targets; each part and
  target stands where its hit area looks.
- The clue of the puzzle screen's board is chalked on the boathouse wall (bg5, hit area 5); the
  clue of the casket's board lies under the big stone.
- `fdoor` leads on only with the crowbar (item 10) in the strip and not lent out, since the last
  scene has no way back and needs it; its open frame says so."""

LV = File("level5.json", LEVEL_HDR)
HUB = File("hub.json", HUB_HDR)
SC = File("scenes.json", SCENES_HDR)

def pickup_in_view(f, pic_kids, view, item, vx, vy, w=240):
    x, y = view.at(vx, vy)
    pic_kids.append(ch(f"thing{item}", pick(f, item, w), x, y, 1 / view.f))

def scenery(f, key, text, body=None):
    kids = []
    if body:
        kids.append(ch(None, sym(f, "l5Scenery_" + key + "_text", shp=shape("none", [140, 230, 867, 200], "#000000", body, 34))))
    return spot(f, "l5Scenery_" + key, None, 1, {1: text}, kids, fill="#3a3a4a")

########################################################################## bg1
def bg1():
    f = HUB
    kids = [ch(None, head(f, "bg1", "bg1 - the gate of the lakeside fair"), 0, 8)]
    v1, v2, v3 = View(4, 30, 110), View(5, 340, 110), View(5, 600, 110)
    hit_area(LV, 2, 1, v1, "look: the well")
    hit_area(LV, 2, 2, v2, "look: the bait stall")
    hit_area(LV, 2, 3, v3, "look: the broom shed")
    # place4: the well
    t4 = target(f, "4", 8, "tie the rope to the winch (the cellar lamp must burn first)", 420, 20)
    p4 = spot(f, "l5Place4", "gth_1883", 20,
              {1: "the well: too dark to climb down without the cellar lamp, and no rope",
               2: "the rope goes down into the well…", 20: "the well: a bucket hung on the rope"},
              [ch("hitstobj4", t4, 363, 330, frames=1),
               ch("thing13", pick(f, 13), 453, 330, frames=20)])
    kids.append(ch("place4", p4, *v1.at(), 1 / v1.f))
    kids.append(ch(None, spot(f, "l5Stall_bg1", None, 1, {1: "the bait stall"}, [], fill="#3a3a4a"), *v2.at(), 1 / v2.f))
    pickup_in_view(f, kids, v2, 11, 453, 330)
    kids.append(ch(None, spot(f, "l5Shed_bg1", None, 1, {1: "the broom shed"}, [], fill="#3a3a4a"), *v3.at(), 1 / v3.f))
    pickup_in_view(f, kids, v3, 12, 453, 330)
    # the passage
    zs = step(f, "bg1passage", "go in", 220, 70, 18)
    pas = sym(f, "l5Passage_bg1", "bgg_1879", 15,
              shape("round", [0, 0, 220, 300], "#4a3a30", "the gate to the fair", 18, "#ffe0c0"),
              captions(15, {1: "the gate to the fair", 2: "walking in…", 15: "walking in…"}),
              [ch("zs1", zs, 0, 310, frames=1)])
    kids.append(ch("passage", pas, 880, 120))
    return sym(f, "l5Bg1Picture", "bbhg_1876", 1, shape("rect", [0, 0, 1147, 545], "#1e2a1a"), None, kids)

########################################################################## bg2
def door(f, n, flag, to):
    zs = step(f, f"door{n}", "go in", 90, 60, 14)
    return sym(f, f"l5Door{n}", {1: "ghgb_1898", 2: "ghvtrgy_1893", 3: "hjhgy_1897"}[n], 16,
               shape("round", [0, 0, 170, 60], "#5a4030", f"door {n}: locked", 15, "#ffd0a0"),
               captions(16, {1: f"door {n}: locked", 2: f"door {n}: open", 3: f"through door {n}…"}),
               [ch("zs1", zs, 176, 0, frames=2)])

def board_dials(f, key, n, states, x0, y, w=120, gap=20, size=48):
    d = sym(f, f"l5Dial_{key}", None, states, shape("round", [0, 0, w, w], "#d0d0d0", "1", size, "#202020", capColor="#202020"),
            [str(k) for k in range(1, states + 1)], hand=True)
    return [ch(f"s{k}", d, x0 + (k - 1) * (w + gap), y) for k in range(1, n + 1)]

def bg2():
    f = HUB
    kids = [ch(None, head(f, "bg2", "bg2 - the hub of the fair"), 0, 8)]
    V = {2: View(3, 250, 75), 13: View(3.5, 615, 75), 14: View(5, 930, 75),
         1: View(6, 15, 265), 3: View(7, 215, 265), 4: View(6, 390, 265), 5: View(6, 590, 265),
         12: View(8, 790, 265), 10: View(10, 945, 265),
         6: View(6, 15, 375), 7: View(6, 215, 375), 8: View(6, 415, 375), 9: View(6, 615, 375),
         11: View(6, 815, 375), 15: View(10, 1015, 375)}
    caps = {1: "look: the loose board", 2: "look: the two booths", 3: "look: door 1's lock", 4: "look: door 2's lock",
            5: "look: the cat", 6: "look: the coin box", 7: "look: token box A", 8: "look: token box B",
            9: "look: cup 1", 10: "look: a lever", 11: "look: cup 2", 12: "look: cup 3", 13: "look: the notice board",
            14: "look: a poster", 15: "look: a crack"}
    for n in range(1, 16):
        hit_area(LV, 3, n, V[n], caps[n])
    def place(name, sy, v):
        kids.append(ch(name, sy, *v.at(), 1 / v.f))
    # doors and the opener
    for n in (1, 2, 3):
        kids.append(ch(f"door{n}", door(f, n, None, None), 15 + (n - 1) * 280, 470))
    zs = step(f, "opener", "pull the lever")
    place("opener", sym(f, "l5Opener", "bgvbhtfcopy4_1979", 2, shape("round", [40, 75, 1067, 100], "#4a3a60", "a lever beside door 3", 24, "#d8c8ff"),
                        ["a lever beside door 3", "the lever: pulled, door 3 stands open"], [ch("zs1", zs, 423, 330, frames=1)]), V[10])
    # place5: the loose board
    t5 = target(f, "5", 10, "pry up the board")
    zs5 = step(f, "place5", "lift the board")
    place("place5", spot(f, "l5Place5", "gvbht_1984", 4,
                         {1: "a loose board in the floor", 2: "the board: pried loose", 3: "under the board, chalked: 2 · 3 · 4 (cup 3)"},
                         [ch("hitstobj5", t5, 423, 330, frames=1), ch("zs1", zs5, 423, 330, frames=2),
                          ch(None, sym(f, "l5Clue_place5", shp=shape("none", [240, 200, 667, 200], "#000000", "2 · 3 · 4", 90)), 0, 0, frames=[3, 4])]), V[1])
    # place6, place7: the door locks
    for p, d, a, b in ((6, 1, 6, 8), (7, 2, 7, 9)):
        ta = targets_any(f, f"{a}", (17, 18), "fit a handle")
        tb = target(f, f"{b}", 10, "pry the bolt")
        zs = step(f, f"place{p}", "turn the handle")
        place(f"place{p}", spot(f, f"l5Place{p}", {6: "gvbhtcopy_1990", 7: "ryruyi_1914"}[p], 5,
                                {1: f"door {d}'s lock: its handle is missing", 2: f"door {d}'s lock: a handle fitted, the bolt is stuck",
                                 3: f"door {d}'s lock: bolt free, turn the handle", 4: f"door {d}'s lock: unlocking…", 5: f"door {d}'s lock: unlocked"},
                                [ch(f"hitstobj{a}", ta, 423, 330, frames=1), ch(f"hitstobj{b}", tb, 423, 330, frames=2),
                                 ch("zs1", zs, 423, 330, frames=3)]), V[3 if p == 6 else 4])
    # place10: the cat
    t10 = target(f, "10", 11, "feed the cat")
    place("place10", spot(f, "l5Place10", "gvbhg_1900", 50,
                          {1: "a cat sleeps on a tin box and a can opener", 2: "the cat eats and strolls off…", 50: "the cat has gone"},
                          [ch("hitstobj10", t10, 423, 330, frames=1)] +
                          [ch(f"thing{i}", pick(f, i), x, 330, frames=50) for i, x in zip((4, 21), row(2, 240))]), V[5])
    # place11 with coin1
    coin = sym(f, "l5Coin1", "fdf_1952", 20, shape("round", [0, 0, 300, 90], "#6a6a2a", "coin slot", 20, "#ffff90"),
               captions(20, {1: "coin slot", 2: "the coin rolls in…", 20: "coin slot: a coin went in"}))
    t11 = targets_any(f, "11", (22, 23), "insert a coin")
    place("place11", spot(f, "l5Place11", "gvhbf_1951", 2,
                          {1: "the coin box: shut, it wants two coins", 2: "the coin box: open"},
                          [ch("coin1", coin, 423, 230, frames=[1, 2]), ch("hitstobj11", t11, 423, 340, frames=1)] +
                          [ch(f"thing{i}", pick(f, i), x, 340, frames=2) for i, x in zip((14, 19), row(2, 240))]), V[6])
    # token boxes
    for p, v, give in ((14, 7, 1), (15, 8, 24)):
        t = targets_any(f, f"{p}", (15, 16), "drop in a token")
        place(f"place{p}", spot(f, f"l5Place{p}", {14: "hgj_1929", 15: "hgjcopy_1932"}[p], 10,
                                {1: f"token box {'A' if p == 14 else 'B'}: it takes a token", 2: "the box clatters…", 10: f"token box {'A' if p == 14 else 'B'}: open"},
                                [ch(f"hitstobj{p}", t, 423, 330, frames=1), ch(f"thing{give}", pick(f, give), 453, 330, frames=10)]), V[v])
    # cup1 with scsol3, then place16
    s3 = sym(f, "l5Scsol3", "scsol3", 1, shape("round", [0, 0, 560, 140], "#2a2a2a", None), None,
             board_dials(f, "5", 4, 5, 10, 10))
    t16 = target(f, "16", 7, "light the candle")
    p16 = sym(f, "l5Place16", "df_1938", 35, shape("round", [140, 195, 867, 80], "#5a4a30", "a candle", 22, "#ffe0a0"),
              captions(35, {1: "a candle, not lit", 2: "the candle burns the wax away…", 35: "the wax has melted: two coins"}),
              [ch("hitstobj16", t16, 423, 330, frames=1)] + [ch(f"thing{i}", pick(f, i), x, 330, frames=35) for i, x in zip((22, 23), row(2, 240))])
    place("cup1", spot(f, "l5Cup1_bg2", "thytgyh_1935", 2,
                       {1: "cup 1: four dials lock it (the wound music box plays the code)", 2: "cup 1: open, a candle inside"},
                       [ch("scsol3", s3, 293, 260, frames=1), ch("place16", p16, 0, 0, frames=2)]), V[9])
    # cup2: two sockets, then scsol6
    hole = sym(f, "l5Hole", None, 2, shape("round", [0, 0, 200, 80], "#303030", "socket: empty", 18, "#a0a0a0"), ["socket: empty", "socket: a gem glows"])
    t12 = target(f, "12", 14, "set the red gem", 260)
    t13 = target(f, "13", 19, "set the blue gem", 260)
    puzd = sym(f, "l5Dial_6", None, 6, shape("round", [0, 0, 110, 110], "#d0d0d0", "1", 44, "#202020", capColor="#202020"), [str(k) for k in range(1, 7)])
    puz = sym(f, "l5Puz", None, 1, None, None, [ch(f"s{k}", puzd, (k - 1) * 130, 0) for k in (1, 2, 3)])
    sk1s = sym(f, "l5Sk1Press", None, 6, shape("none", [0, 0, 220, 20], "#000000", "", 14), ["", "▼", "▼", "▼", "▼", ""])
    sk1 = sym(f, "l5Sk1", None, 1, shape("round", [0, 0, 220, 80], "#2a6a4a", "tap: step the dial", 20, "#b0ffd0"), None, [ch("s", sk1s, 0, 82)], hand=True)
    sk2 = sym(f, "l5Sk2", None, 6, shape("round", [0, 0, 220, 80], "#2a4a6a", "tap: next dial", 20, "#b0d0ff"),
              ["tap: next dial"] + ["selecting…"] * 4 + ["tap: next dial"], hand=True)
    s6 = sym(f, "l5Scsol6", "scsol6", 1, None, None,
             [ch("puz", puz, 0, 0), ch("sk2", sk2, 420, -10), ch("sk1", sk1, 420, 90)])
    place("cup2", spot(f, "l5Cup2", "vfcvgdr_1956", 3,
                       {1: "cup 2: two empty sockets", 2: "cup 2: the gems glow 6 · 3 · 1; pick a dial, then step it", 3: "cup 2: open, and empty"},
                       [ch("hole1", hole, 213, 210, frames=1), ch("hole2", hole, 733, 210, frames=1),
                        ch("hitstobj12", t12, 183, 330, frames=1), ch("hitstobj13", t13, 703, 330, frames=1),
                        ch("scsol6", s6, 150, 250, frames=2)]), V[11])
    # cup3: three catches, then scsol7
    zsa = step(f, "cup3a", "lift the lid")
    zsb = step(f, "cup3b", "release catch 2")
    zsc = step(f, "cup3c", "release catch 3")
    s7 = sym(f, "l5Scsol7", "scsol7", 1, shape("round", [0, 0, 420, 140], "#2a2a2a", None), None, board_dials(f, "4", 3, 4, 10, 10))
    place("cup3", spot(f, "l5Cup3", "gbvfh_1905", 9,
                       {1: "cup 3: a lid with three catches", 2: "the lid lifts…", 6: "cup 3: catch 2 still shut", 7: "cup 3: catch 3 still shut",
                        8: "cup 3: three dials (a clue lies under a loose board)", 9: "cup 3: open"},
                       [ch("zs1", zsa, 423, 330, frames=1), ch("zs1", zsb, 423, 330, frames=6), ch("zs1", zsc, 423, 330, frames=7),
                        ch("scsol7", s7, 363, 280, frames=8)] +
                       [ch(f"thing{i}", pick(f, i), x, 330, frames=9) for i, x in zip((17, 18), row(2, 240))]), V[12])
    # the two booths, one view
    vb = V[2]
    for p, give, half in ((22, 15, 0), (23, 16, 1)):
        t = target(f, f"{p}", 12, "brush off the dust", 240, 18)
        s = sym(f, f"l5Place{p}", {22: "gbnh_1917", 23: "gbfd_1923"}[p], 47,
                shape("round", [40, 75, 493, 100], "#4a3a60", "", 22, "#d8c8ff"),
                captions(47, {1: f"the {'left' if p == 22 else 'right'} booth: shuttered from behind (the back yard)",
                              2: "the shutter rolls up…", 16: f"the {'left' if p == 22 else 'right'} booth: open, a dusty token",
                              17: "brushing…", 47: f"the {'left' if p == 22 else 'right'} booth: a clean token"}),
                [ch(f"hitstobj{p}", t, 166, 330, frames=16), ch(f"thing{give}", pick(f, give), 166, 330, frames=47)])
        x, y = vb.at(0 if half == 0 else 533.5, 0)
        kids.append(ch(f"place{p}", s, x, y, 1 / vb.f))
    # scenery
    place(None, scenery(f, "notice", "the notice board: \"the last boat leaves from the lake; whoever rows across cannot come back\""), V[13])
    place(None, scenery(f, "poster", "a poster: \"three doors, three keys: a handle and a crowbar each\""), V[14])
    place(None, scenery(f, "crack", "a crack in the wall: nothing inside"), V[15])
    return sym(f, "l5Bg2Picture", None, 1, shape("rect", [0, 0, 1147, 545], "#2a1e30"), None, kids)

########################################################################## bg3
def bg3():
    f = SC
    kids = [ch(None, head(f, "bg3", "bg3 - the cellar behind door 1"), 0, 8)]
    V = {1: View(4, 30, 90), 2: View(5, 350, 90), 3: View(6, 620, 90), 4: View(6, 860, 90)}
    for n, c in ((1, "look: the cellar lamp"), (2, "look: the fuse box"), (3, "look: the fountain"), (4, "look: the shelf")):
        hit_area(LV, 4, n, V[n], c)
    def place(name, sy, v): kids.append(ch(name, sy, *v.at(), 1 / v.f))
    t17 = target(f, "17", 7, "light the lamp")
    place("place17", spot(f, "l5Place17", "dfcds_2017", 20, {1: "the cellar lamp: out", 2: "the lamp flickers…", 20: "the cellar lamp: burning (light reaches the well)"},
                          [ch("hitstobj17", t17, 423, 330, frames=1)]), V[1])
    t18 = target(f, "18", 26, "put in the fuse")
    t19 = target(f, "19", 27, "screw in the bulb")
    zs = step(f, "place18", "switch on")
    place("place18", spot(f, "l5Place18", "fgbf_2007", 38,
                          {1: "the fuse box: no fuse", 2: "the fuse box: fuse in, the bulb is missing", 3: "the fuse box: ready",
                           4: "the lights come on…", 38: "the fuse box: the light shows a chest key"},
                          [ch("hitstobj18", t18, 423, 330, frames=1), ch("hitstobj19", t19, 423, 330, frames=2),
                           ch("zs1", zs, 423, 330, frames=3), ch("thing28", pick(f, 28), 453, 330, frames=38)]), V[2])
    t20 = target(f, "20", 13, "pour in water")
    place("place20", spot(f, "l5Place20", "cfdsr_2013", 8, {1: "the dry fountain", 2: "the water rises…", 8: "the fountain: a flag floated up"},
                          [ch("hitstobj20", t20, 423, 330, frames=1), ch("thing29", pick(f, 29), 453, 330, frames=8)]), V[3])
    place(None, spot(f, "l5Shelf_bg3", None, 1, {1: "a shelf"}, [], fill="#3a3a4a"), V[4])
    for i, x in zip((26, 27), row(2, 240)):
        pickup_in_view(f, kids, V[4], i, x, 330)
    return sym(f, "l5Bg3Picture", "vgfcdg_2006", 1, shape("rect", [0, 0, 1147, 545], "#1e2430"), None, kids)

########################################################################## bg4
def bg4():
    f = SC
    kids = [ch(None, head(f, "bg4", "bg4 - the back yard behind door 2"), 0, 8)]
    V = {1: View(5, 40, 90), 2: View(3, 300, 90)}
    hit_area(LV, 5, 1, V[1], "look: the flagpole")
    hit_area(LV, 5, 2, V[2], "look: the crate")
    t21 = target(f, "21", 29, "hoist the flag")
    kids.append(ch("place21", spot(f, "l5Place21", "fgvft_2030", 25, {1: "an empty flagpole", 2: "the flag goes up…", 25: "the flag flies over the fair"},
                                   [ch("hitstobj21", t21, 423, 330, frames=1)]), *V[1].at(), 1 / V[1].f))
    kids.append(ch("crate", spot(f, "l5Crate", "fgv_2028", 1, {1: "an open crate"}, [ch("thing5", pick(f, 5), 453, 330)]), *V[2].at(), 1 / V[2].f))
    zs = step(f, "bg4passage", "squeeze through", 220, 70, 18)
    pas = sym(f, "l5Passage_bg4", "y7toupo_2032", 21, shape("round", [0, 0, 220, 300], "#4a3a30", "a gap in the fence", 18, "#ffe0c0"),
              captions(21, {1: "a gap in the fence, back to the hub", 2: "squeezing through…", 21: "the gap: it closed behind you"}),
              [ch("zs1", zs, 0, 310, frames=1)])
    kids.append(ch("passage", pas, 880, 100))
    return sym(f, "l5Bg4Picture", None, 1, shape("rect", [0, 0, 1147, 545], "#202a20"), None, kids)

########################################################################## bg5
def bg5():
    f = SC
    kids = [ch(None, head(f, "bg5", "bg5 - the boathouse behind door 3"), 0, 8)]
    V = {1: View(10, 30, 90), 2: View(8, 170, 90), 3: View(5, 330, 90), 4: View(6, 30, 260), 5: View(5, 240, 260)}
    for n, c in ((1, "look: a tarpaulin"), (2, "look: the puzzle door"), (3, "look: the dial display"), (4, "look: the winch"), (5, "look: the wall")):
        hit_area(LV, 6, n, V[n], c)
    def place(name, sy, v): kids.append(ch(name, sy, *v.at(), 1 / v.f))
    zs = step(f, "cover", "lift the tarpaulin")
    place("cover", spot(f, "l5Cover", "fvbgg_2047", 2, {1: "a tarpaulin over something", 2: "under the tarpaulin"},
                        [ch("zs1", zs, 423, 330, frames=1), ch("thing20", pick(f, 20), 453, 330, frames=2)]), V[1])
    t25 = target(f, "25", 20, "show the ticket")
    zss = step(f, "place25", "enter the puzzle")
    place("place25", spot(f, "l5Place25", "fd_2060", 2, {1: "the puzzle door: show a ticket", 2: "the puzzle door: open (it closes once the puzzle is solved)"},
                          [ch("hitstobj25", t25, 423, 330, frames=1), ch("zss1", zss, 423, 330, frames=2)]), V[2])
    dd = sym(f, "l5DisplayDial", None, 4, shape("round", [0, 0, 64, 80], "#e0e0c0", "1", 40, "#202020", capColor="#202020"), ["1", "2", "3", "4"])
    dials = [ch(f"s{k}", dd, 240 + (k - 1) * 74 + ((k - 1) // 3) * 12, 220, frames=1) for k in range(1, 10)]
    place("display", spot(f, "l5Display", "fgbd_2069", 2, {1: "the dial display: the values the puzzle screen has set", 2: "the display: solved, a drawer opened"},
                          dials + [ch("thing9", pick(f, 9), 453, 340, frames=2)]), V[3])
    t26 = target(f, "26", 9, "fit the gear")
    zs26 = step(f, "place26", "turn the winch")
    place("place26", spot(f, "l5Place26", "ghfg_2084", 2, {1: "the winch of the boathouse door: its gear is missing", 2: "the winch: gear fitted"},
                          [ch("hitstobj26", t26, 423, 330, frames=1), ch("zs1", zs26, 423, 330, frames=2)]), V[4])
    place(None, scenery(f, "wall", "the boathouse wall, chalked:", "2 3 4 · 4 2 3 · 3 4 2"), V[5])
    zsf = step(f, "fdoor", "row across", 240, 70, 18)
    fd = sym(f, "l5Fdoor", "gfvt_2038", 22, shape("round", [0, 0, 300, 300], "#3a4a5a", "the boathouse door: shut", 18, "#c0e0ff"),
             captions(22, {1: "the boathouse door: shut (the winch opens it)", 2: "the door swings open…",
                           22: "the door is open: a boat to the island. No way back: take the crowbar (10) along"}),
             [ch("zs1", zsf, 30, 310, frames=22)])
    kids.append(ch("fdoor", fd, 800, 90))
    return sym(f, "l5Bg5Picture", None, 1, shape("rect", [0, 0, 1147, 545], "#1e2630"), None, kids)

########################################################################## bg6
def bg6():
    f = SC
    kids = [ch(None, head(f, "bg6", "bg6 - the island (no way back)"), 0, 8)]
    V = {1: View(8, 30, 120), 2: View(10, 190, 120), 3: View(8, 330, 120), 4: View(8, 490, 120),
         5: View(8, 30, 280), 6: View(8, 190, 280), 7: View(8, 350, 280), 8: View(6, 520, 280)}
    caps = {1: "look: lock 1", 2: "look: lock 2", 3: "look: lock 3", 4: "look: lock 4", 5: "look: a big stone",
            6: "look: the jetty post", 7: "look: the iron cup", 8: "look: the boat"}
    for n in range(1, 9):
        hit_area(LV, 7, n, V[n], caps[n])
    # place27, the water gate, with its four lock parts where hit areas 1 to 4 look
    part = sym(f, "l5Lock", "l5LockPart", 17, shape("round", [40, 75, 1067, 100], "#4a3a60", "a rusty lock", 24, "#d8c8ff"),
               captions(17, {1: "a rusty lock of the water gate", 2: "oiling…", 17: "the lock: oiled"}))
    gate_kids = []
    for k in range(1, 5):
        v = V[k]
        gate_kids.append(ch(f"ww{k}", part, *v.at(), 1 / v.f))
        t = target(f, f"{26 + k}", 31, "oil the lock")
        gate_kids.append(ch(f"hitstobj{26 + k}", t, *v.at(423, 330), 1 / v.f, frames=1))
    gate = sym(f, "l5Place27", "ghbngf_2094", 4, shape("none", [30, 70, 600, 22], "#000000", "the water gate: shut, four rusty locks", 14),
               captions(4, {1: "the water gate: shut, four rusty locks", 2: "the water gate: the boat comes…",
                            3: "the water gate: the boat waits at the jetty", 4: "the water gate opens: you sail away!"}), gate_kids)
    kids.append(ch("place27", gate, 0, 0))
    def place(name, sy, v): kids.append(ch(name, sy, *v.at(), 1 / v.f))
    place("bigstone", spot(f, "l5Bigstone", "ghngbh_2128", 108,
                           {1: "a big stone (it moves once the four locks are oiled)", 2: "the stone rolls aside…",
                            108: "the stone rolled aside; scratched beneath it: 4 · 4 · 1 · 4"},
                           [ch("thing6", pick(f, 6), 453, 330, frames=108)]), V[5])
    t31 = target(f, "31", 30, "hook the mooring rope")
    t32 = target(f, "32", 10, "pry the mooring ring free")
    zs1 = step(f, "place31a", "call the boat")
    zs2 = step(f, "place31b", "board the boat")
    sta = sym(f, "l5Ferry", None, 120, shape("none", [140, 440, 867, 60], "#000000", "", 20),
              captions(120, {1: "", 22: "the ferry lantern swings: casting off…"}))
    place("place31", spot(f, "l5Place31", "gfrgd_2116", 19,
                          {1: "the jetty post: a mooring rope out of reach", 2: "pulling the rope in…", 17: "the jetty post: the ring is rusted shut",
                           18: "the jetty post: free; call the boat", 19: "the jetty post: the boat is here"},
                          [ch("hitstobj31", t31, 423, 330, frames=1), ch("hitstobj32", t32, 423, 330, frames=17),
                           ch("zs1", zs1, 423, 330, frames=18), ch("zs1", zs2, 423, 330, frames=19), ch("sta", sta, 0, 0, frames=[1, 19])]), V[6])
    s4 = sym(f, "l5Scsol4", "scsol4", 1, shape("round", [0, 0, 560, 140], "#2a2a2a", None), None, board_dials(f, "5b", 4, 5, 10, 10))
    place("cup1", spot(f, "l5Cup1_bg6", "ghnbgh_2108", 2, {1: "the iron cup: four dials (the lit lantern shows the code)", 2: "the iron cup: open"},
                       [ch("scsol4", s4, 293, 260, frames=1), ch("thing30", pick(f, 30), 453, 330, frames=2)]), V[7])
    boat = sym(f, "l5Boat", "gfgbf_2115", 3, shape("round", [40, 75, 1067, 100], "#3a4a5a", "far out on the lake: a boat", 24, "#c0e0ff"),
               ["far out on the lake: a boat", "the boat comes closer…", "the boat: moored at the jetty"])
    place("boat", boat, V[8])
    pickup_in_view(f, kids, V[8], 31, 453, 330)
    return sym(f, "l5Bg6Picture", "cdfvd_2093", 1, shape("rect", [0, 0, 1147, 545], "#1a2a30"), None, kids)

########################################################################## the level object
STRIP_FILL = "#141414"

def strip(f):
    slot = sym(f, "l5Slot", shp=shape("rect", [0, 0, 140, 100], "#2a2a2a", line="#777777", lw=2))
    kids = [ch(f"pos{k}", slot, 185 + 160 * (k - 1), 7) for k in range(1, 31)]
    states = {1: ["1: music box (no key)", "1: music box (key in)", "1: music box (half wound)", "1: music box (wound: 2 3 5 4)"],
              2: ["2: wallet (shut)", "2: wallet (open)"], 3: ["3: lantern (dark)", "3: lantern (lit: 2 3 5 4)"],
              4: ["4: tin box (sealed)", "4: tin box (open)"],
              5: ["5: chest (locked)", "5: chest (unlocking)", "5: chest (unlocking)", "5: chest (unlocking)", "5: chest (a puzzle inside)", "5: chest (a puzzle inside)", "5: chest (empty)"],
              6: ["6: casket (locked)", "6: casket (open)"]}
    for i in range(1, 32):
        caps = states.get(i, [f"{i}: {ITEMS[i]}"])
        box = [4, 4, 132, 62] if i == 31 else [4, 4, 132, 92]
        fill = "#6a5a2a" if i <= 6 else "#3a5a6a"
        st = sym(f, f"l5State{i}", None, len(caps), shape("round", box, fill, caps[0], 16, "#ffe080" if i <= 6 else "#a0e0ff"), caps)
        if i == 31:
            uses = ["4 uses left", "3 uses left", "2 uses left", "1 use left", "used up"]
            ob = sym(f, "l5Stobj31", None, 5, shape("round", [4, 68, 132, 28], "#2a3a4a", uses[0], 14), uses,
                     [ch("obj31", st)], hand=True)
        else:
            ob = sym(f, f"l5Stobj{i}", None, 1, None, None, [ch(f"obj{i}", st)], hand=True)
        kids.append(ch(f"stobj{i}", ob, -400, 7))
    return sym(f, "l5Strip", None, 1, shape("rect", [0, 0, 1147, 114], STRIP_FILL), None, kids, clip=[175, 0, 800, 114])

def panels(f):
    close = sym(f, "l5Close", shp=shape("round", [0, 0, 110, 44], "#7a2a2a", line="#ffffff"), kids=[ch("cross", "GlyphCross", 41, 8)], hand=True)
    content_box = shape("round", [-380, -190, 760, 380], "#3a3a3a")
    def content(n, cls, frames, stages, kids):
        # One caption a stage, each on the frames of its stage, so that it follows the content.
        starts = sorted(stages)
        caps = []
        for i, a in enumerate(starts):
            b = starts[i + 1] - 1 if i + 1 < len(starts) else frames
            cap = sym(f, f"l5Panel{n}Caption{a}", shp=shape("none", [-360, -185, 720, 40], "#3a3a3a", stages[a], 18))
            caps.append(ch(None, cap, 0, 0, frames=a if a == b else [a, b]))
        return sym(f, f"l5Panel{n}Content", cls, frames, content_box, None, caps + kids)
    def pstep(key, text): return step(f, key, text, 260, 80, 18)
    def ppick(i): return pick(f, i, 200, 18)
    C = {}
    C[1] = content(1, "dfvdvcopy8_1853", 4, {1: "the music box: it has no winding key (use 24 below)", 2: "the music box: the key is in",
                                              3: "the music box: half wound", 4: "the music box: wound, it plays 2 · 3 · 5 · 4"},
                   [ch("zs1", pstep("panel1", "wind it"), -130, -40, frames=[2, 3])])
    C[2] = content(2, "Symbol26copy_1796", 2, {1: "the wallet: shut", 2: "the wallet: open"},
                   [ch("zs1", pstep("panel2", "open the wallet"), -130, -40, frames=1), ch("thing7", ppick(7), -100, -40, frames=2)])
    C[3] = content(3, "dfvdvcopy7_1801", 2, {1: "the lantern: dark", 2: "the lantern: lit, its glass shows 2 · 3 · 5 · 4"},
                   [ch("zs1", pstep("panel3", "light the lantern"), -130, -40, frames=1)])
    C[4] = content(4, "cxhgvjm_1865", 2, {1: "the tin box: sealed (use 21 below)", 2: "the tin box: open"},
                   [ch("thing10", ppick(10), -100, -40, frames=2)])
    tile = sym(f, "l5Tile", None, 16, shape("rect", [0, 0, 66, 66], "#c0a060", "1", 30, "#302010", capColor="#302010"),
               [str(k) for k in range(1, 17)], hand=True)
    s1 = sym(f, "l5Scsol1", "scsol1", 1, None, None, [ch(f"s{k}", tile, ((k - 1) % 4) * 72, ((k - 1) // 4) * 72) for k in range(1, 17)])
    C[5] = content(5, "ghfgh_1859", 22, {1: "the chest: locked (use 28 below)", 2: "the chest unlocks…", 20: "the chest: a picture puzzle inside",
                                         21: "order the tiles 1 to 16: tap two tiles to swap them", 22: "the chest: the puzzle is solved"},
                   [ch("zs1", pstep("panel5", "take out the puzzle"), -130, -40, frames=20), ch("scsol1", s1, -141, -140, frames=21)] +
                   [ch(f"thing{i}", ppick(i), x, -40, frames=22) for i, x in ((2, -250), (8, 50))])
    d4 = sym(f, "l5Dial_4b", None, 4, shape("round", [0, 0, 110, 110], "#d0d0d0", "1", 44, "#202020", capColor="#202020"), ["1", "2", "3", "4"], hand=True)
    s2 = sym(f, "l5Scsol2", "scsol2", 1, None, None, [ch(f"s{k}", d4, (k - 1) * 130, 0) for k in range(1, 5)])
    C[6] = content(6, "urtyrycopy_1868", 3, {1: "the casket: locked", 2: "the casket: open", 3: "the casket's lock: four dials (a code lies under the big stone)"},
                   [ch("zs1", pstep("panel6", "look at the lock"), -130, -40, frames=1), ch("thing3", ppick(3), -100, -40, frames=2),
                    ch("scsol2", s2, -250, -55, frames=3)])
    titles = {1: "item 1: the music box", 2: "item 2: the wallet", 3: "item 3: the lantern", 4: "item 4: the tin box", 5: "item 5: the chest", 6: "item 6: the casket"}
    tg = {1: (1, 24, "insert the winding key"), 4: (2, 21, "open it with the can opener"), 5: (3, 28, "unlock it with the chest key")}
    cls = {1: "fvgbvcopy2_1849", 4: "fghgkjhlkcopy2_1864"}
    out = []
    for n in range(1, 7):
        t = sym(f, f"l5PanelTitle{n}", shp=shape("none", [-280, -240, 560, 40], "#30304a", titles[n] + ", close up", 20))
        kids = [ch(None, t), ch("objj", C[n])]
        if n in tg:
            m, item, text = tg[n]
            kids.append(ch(f"hitstobj{m}", sym(f, f"l5PanelTarget{m}", shp=shape("round", [0, 0, 300, 80], "#a03a3a", f"use {item}: {text}", 18, "#ffb0b0"), hand=True), -150, 100))
        kids.append(ch(f"close{n}", close, 300, -240))
        out.append(sym(f, f"l5Panel{n}", cls.get(n), 1, shape("round", [-420, -250, 840, 470], "#30304a", None, line="#c0c0ff", lw=3), None, kids))
    return out

def level():
    f = LV
    pics = {2: bg1(), 3: bg2(), 4: bg3(), 5: bg4(), 6: bg5(), 7: bg6()}
    kids = [ch("baseImage", pics[fr], 0, 0, frames=fr) for fr in range(2, 8)]
    # the puzzle screen: scsol5 full screen
    dials = []
    d5 = sym(f, "l5TurnDial", "l5TurningDial", 8, shape("round", [0, 0, 130, 110], "#d0d0d0", "tap to turn", 20, "#202020", capColor="#202020"),
             ["tap to turn"] + ["turning…"] * 6 + ["tap to turn"], hand=True)
    for k in range(1, 10):
        x, y = 360 + ((k - 1) % 3) * 150, 75 + ((k - 1) // 3) * 150
        dials.append(ch(None, sym(f, f"l5DialLabel{k}", shp=shape("none", [0, 0, 130, 22], "#000000", f"dial {k}", 16)), x, y - 24))
        dials.append(ch(f"s{k}", d5, x, y))
    note = sym(f, "l5Note_bg7", shp=shape("none", [0, 0, 300, 120], "#000000", "the display in the boathouse shows the values", 16))
    s5 = sym(f, "l5Scsol5", "scsol5", 1, shape("rect", [0, 0, 1147, 545], "#202030"), None,
             [ch(None, sym(f, "l5Head_bg7", shp=shape("none", [0, 0, 740, 40], "#000000", "the boathouse puzzle: a tap turns a dial one value on, 1 to 4", 20)), 250, 15),
              ch(None, note, 820, 250)] + dials)
    kids.append(ch("scsol5", s5, 0, 0, frames=8))
    for (frame, n, v, name) in HITS:
        kids.append(ch(f"hit{n}", name, v.hx, v.hy, frames=frame))
    # Drawn signs, not words, so that they read the same in every language: the down arrow zooms
    # out, the left arrow goes back to the scene before; a button that does both shows both.
    button = shape("round", [0, 0, 150, 50], "#5a2a2a", line="#ffffff")
    out = ch("out", "GlyphArrowDown", 57, 14, scale=0.9)
    zo = sym(f, "l5ZoomOut", shp=button, kids=[out], hand=True)
    def back(to): return sym(f, f"l5Back_{to}", shp=button, kids=[ch("back", "GlyphArrowLeft", 39, 7, scale=0.9), ch("out", "GlyphArrowDown", 77, 14, scale=0.9)], hand=True)
    kids += [ch("sback_btn", zo, 15, 15, frames=2), ch("pback_btn", back("bg1"), 15, 15, frames=3),
             ch("vback_btn", back("bg2"), 15, 15, frames=4), ch("back_btn", "l5Back_bg2", 15, 15, frames=5),
             ch("vback_btns", "l5Back_bg2", 15, 15, frames=6), ch("back_btnj", zo, 15, 15, frames=7),
             ch("back_btnx", sym(f, "l5BackX", shp=button, kids=[ch("back", "GlyphArrowLeft", 64, 7, scale=0.9)], hand=True), 15, 15, frames=8)]
    ps = sym(f, "l5PanelStop", shp=shape("rect", [0, 0, 1147, 545], "#000000", alpha=0.55))
    kids.append(ch("panel_stop_mc", ps, 0, 0, frames=[1, 8], visible=False))
    # An opaque ground under the whole strip: the strip's window and the half-transparent page
    # buttons would let a zoomed picture show through at the sides.
    ground = sym(f, "l5StripGround", shp=shape("rect", [0, 0, 1147, 114], STRIP_FILL))
    kids.append(ch("stripGround", ground, 0, 545, frames=[1, 8]))
    kids.append(ch("storagedevice", strip(f), 0, 545, frames=[1, 8]))
    page = shape("round", [0, 0, 140, 84], "#2a4a6a", line="#ffffff")
    pp = sym(f, "l5PrevPage", shp=page, kids=[ch("arrow", "GlyphArrowLeft", 55, 18, scale=1.25)], hand=True)
    np_ = sym(f, "l5NextPage", shp=page, kids=[ch("arrow", "GlyphArrowRight", 55, 18, scale=1.25)], hand=True)
    pc = sym(f, "l5PageCover", shp=shape("rect", [0, 0, 140, 84], "#000000", alpha=0.45))
    kids += [ch("prev_inv", pp, 20, 560, frames=[1, 8]), ch("phit", pc, 20, 560, frames=[1, 8]),
             ch("next_inv", np_, 987, 560, frames=[1, 8]), ch("nhit", pc, 987, 560, frames=[1, 8])]
    for n, p in enumerate(panels(f), 1):
        kids.append(ch(f"panel{n}", p, -1037, 310, frames=[1, 8]))
    st = sym(f, "l5Stop", shp=shape("rect", [0, 0, 1147, 659], "#000000", alpha=0.08))
    kids.append(ch("stop_mc", st, 0, 0, frames=[1, 8], visible=False))
    kids.append(ch("levelCompleted", "LevelCompletedBanner", 570, -331, frames=[1, 8]))
    labels = {f"bg{n}": n + 1 for n in range(1, 8)}
    # the level object first in its file
    s = {"name": "l5Level", "class": "level5", "frames": 8, "labels": labels, "plays": True, "children": kids}
    f.syms.insert(0, s)

level()
for f in (LV, HUB, SC):
    f.write()
print(len(ALL), "symbols")
