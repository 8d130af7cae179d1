#!/usr/bin/env python3
"""Writes the main scene (assets/scenes/main.json) and the casing template
(assets/templates/casing.json) from the weapon table below and the sprite boxes of
assets/art/layout.json. The output is committed; run this after changing either.

    scripts/make-main-scene.py          write the files
    scripts/make-main-scene.py --check  exit 1 when a committed file differs from what it writes

Python 3, standard library only. Canvas units, origin bottom-left, y up (as layout.json).
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"

WHITE = "#ffffff"
AMBER = "#ffc233"
DIM = "#00000080"

# ---------------------------------------------------------------- layout helpers


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def full():
    """The whole of the parent's rectangle, origin at its bottom-left corner."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def obj(name, components=(), children=(), rect_=None, active=True, position=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if position is not None:
        o["transform"] = {"position": list(position) + [0] * (3 - len(position))}
    if rect_ is not None:
        o["rect"] = rect_
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def sprite(path):
    return "sprites/" + path


def image(path=None, color=None, raycast=True, **extra):
    fields = dict(extra)
    if path:
        fields["sprite"] = sprite(path)
    if color:
        fields["color"] = color
    if not raycast:
        fields["raycastTarget"] = False
    return comp("Image", **fields)


def text(value, size, color=WHITE, align="MiddleCenter", key=None, best_fit=False):
    """A plain text element; with `key`, localized from the "Localization" document."""
    components = [comp("Text", text=value, fontSize=size, color=color, alignment=align,
                       raycastTarget=False, **({"bestFit": True, "bestFitMinSize": 12,
                                               "bestFitMaxSize": int(size)} if best_fit else {}))]
    if key:
        components.append(comp("DLocalizeMe", code=key))
    return components


def localized(entries):
    """Sets each text element, by its path, to the text of its key in the "Localization" document."""
    return comp("GUILocalizationTool",
                localizedTexts=[{"key": key, "text": path + "#Text"} for key, path in entries])


def call(target, operation, arg=None):
    binding = {"target": target, "call": operation}
    if arg is not None:
        binding["arg"] = arg
    return binding


def button(target, operation, arg=None, **fields):
    return comp("Button", onClick=[call(target, operation, arg)], **fields)


UI = "/Canvas#UI"
FIRE = "/Canvas/Game/FireController#FireMode"
POPUP = "/Canvas/Popup#RxPopup"


def icon_button(name, picture, anchor, pos, binding=None, size=104):
    bindings = binding if isinstance(binding, list) else [binding] if binding else []
    return obj(name, [image(picture), comp("Button", onClick=bindings)],
               rect_=rect(anchor, pos, (size, size)))


def caption_button(name, background, caption, anchor, pos, size, binding, font, icon=None):
    children = []
    text_left = 0
    if icon:
        children.append(obj("Icon", [image("ui/icons/" + icon, raycast=False)],
                            rect_=rect((0, 0.5), (18, 0), (size[1] - 16, size[1] - 16), (0, 0.5))))
        text_left = size[1]
    children.append(obj("Caption", text(caption, font, best_fit=True),
                        rect_={"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                               "anchoredPosition": [text_left / 2, 0],
                               "sizeDelta": [-text_left - 36, -12]}))
    return obj(name, [image("ui/buttons/" + background, type="Sliced"),
                      comp("Button", onClick=[binding])], children,
               rect_=rect(anchor, pos, size))


def coin_counter(name, anchor, pos):
    """A coin and its count on a dark box, readable on the menu and on the camera picture."""
    return obj(name + "Box", [image(color=DIM, raycast=False)], [
        obj("Coin", [image("ui/icons/coin", raycast=False)], rect_=rect((0, 0.5), (6, 0), (56, 56), (0, 0.5))),
        obj(name, text("0", 34, AMBER, "MiddleLeft"),
            rect_={"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5],
                   "anchoredPosition": [68, 0], "sizeDelta": [-76, 0]}),
    ], rect_=rect(anchor, pos, (180, 64), anchor))


# ---------------------------------------------------------------- weapons

LAYOUT = {s["path"]: s for s in json.loads((ASSETS / "art/layout.json").read_text())["sprites"]}


def shots(stem, count=3):
    """The numbered variants of a sound: pistol_shot1, pistol_shot2, ..."""
    return ["%s%d" % (stem, i) for i in range(1, count + 1)]


# The items in chooser order. Points in canvas units (y up) from assets/art/README.md: `muzzle` of
# the firing pose (where the muzzle effect shows), `eject` where casings leave.
WEAPONS = [
    dict(folder="pistol", name="PISTOL", type="pistol", ammo=12, timeShot=0.15,
         aim=True, laser=True, sounds=shots("pistol_shot"),
         muzzle=(627, 255), eject=(984, 163)),
    dict(folder="revolver", name="REVOLVER", type="revolver", ammo=6, timeShot=0.3,
         aim=True, laser=False, sounds=shots("revolver_shot"),
         muzzle=(583, 277), eject=(919, 176)),
    dict(folder="rifle", name="RIFLE", type="auto", ammo=30, timeShot=0.1,
         aim=True, laser=True, sounds=shots("rifle_shot"),
         muzzle=(344, 277), eject=(875, 148)),
    # Two pistols fired together: the second muzzle and casing are the left gun's.
    dict(folder="pair", name="DUAL PISTOLS", type="pistol", ammo=24,
         timeShot=0.2, aim=True, laser=False, sounds=shots("pistol_shot"),
         muzzle=(749, 305), eject=(1017, 226), second_muzzle=(531, 305), second_eject=(263, 226)),
    dict(folder="shotgun", name="SHOTGUN", type="shotgun", ammo=8, timeShot=0.6,
         aim=True, laser=False, sounds=shots("shotgun_shot"),
         muzzle=(310, 286), eject=(956, 99)),
    dict(folder="sniper", name="SNIPER RIFLE", type="snip", ammo=5, timeShot=1.2,
         aim=True, laser=False, sounds=shots("sniper_shot"),
         muzzle=(350, 257), eject=(940, 110)),
    dict(folder="launcher", name="LAUNCHER", type="gran", ammo=1, timeShot=1.0,
         aim=True, laser=False, sounds=shots("launcher_shot"),
         muzzle=(448, 251), eject=(900, 200), impact=(700, 430)),
    dict(folder="knife", name="KNIFE", type="knife", ammo=20, timeShot=0.35,
         aim=False, laser=False, sounds=shots("knife_swish", 2),
         muzzle=(250, 119), eject=(600, 200)),
    # The explosion starts from the thrown grenade and lands at a random offset from there.
    dict(folder="grenade", name="GRENADES", type="grenades", ammo=3, timeShot=0.5,
         aim=False, laser=False, sounds=["grenade_throw", "grenade_explosion"],
         muzzle=(640, 420), eject=(930, 280)),
    dict(folder="smg", name="SMG", type="auto", ammo=32, timeShot=0.07,
         aim=True, laser=True, sounds=shots("rifle_shot"),
         muzzle=(474, 305), eject=(907, 219)),
    dict(folder="magnum", name="MAGNUM", type="revolver", ammo=6, timeShot=0.5,
         aim=True, laser=False, sounds=shots("revolver_shot"),
         muzzle=(461, 308), eject=(926, 173)),
    dict(folder="autoshotgun", name="AUTO SHOTGUN", type="shotgun", ammo=10,
         timeShot=0.25, aim=True, laser=True, sounds=shots("shotgun_shot"),
         muzzle=(347, 275), eject=(926, 125)),
]
OPEN_FROM_START = 4
# What a locked item's popup is handed; nothing charges it.
CAST = [0, 0, 0, 0, 500, 800, 1000, 300, 600, 700, 900, 1200]
# In every aimed view the sight is at the centre; its flash just above it, its casing lower right.
AIMED_MUZZLE = (640, 375)
AIMED_EJECT = (780, 240)
# Casing impulse bounds (mass 1, so canvas units a second): out to the right and up.
CASING_LOW = [250, 450, -60]
CASING_HIGH = [520, 800, 60]


def side_fills():
    """Black beyond both sides of a picture that covers the whole 1280 x 720 canvas (a scope),
    for screens wider than it."""
    def fill(name, anchor_x, pivot_x):
        return obj(name, [image(color="#000000", raycast=False)],
                   rect_={"anchorMin": [anchor_x, 0], "anchorMax": [anchor_x, 1],
                          "pivot": [pivot_x, 0], "anchoredPosition": [0, 0],
                          "sizeDelta": [2000, 0]})
    return [fill("FillLeft", 0, 1), fill("FillRight", 1, 0)]


def placed(path, name, active=True):
    """A full-canvas picture at its box, so that the poses of a weapon line up."""
    box = LAYOUT[sprite(path)]
    whole = box["width"] == 1280 and box["height"] == 720
    return obj(name, [image(path, raycast=False)], side_fills() if whole else (), active=active,
               rect_=rect((0, 0), (box["x"], box["y"]), (box["width"], box["height"]), (0, 0)))


def direction(frm, to):
    dx, dy = to[0] - frm[0], to[1] - frm[1]
    length = (dx * dx + dy * dy) ** 0.5
    return [round(dx / length, 3), round(dy / length, 3), 0]


def muzzle_spurt(name, at, towards):
    """Hot gas and sparks leaving the muzzle along the barrel."""
    return obj(name, [comp("ParticleSystem", duration=0.05, playOnAwake=False, burstCount=12,
                           rateOverTime=0, startLifetime=[0.06, 0.14], startSpeed=[400, 1100],
                           direction=towards, spreadAngle=10, startSize=96, endSize=24,
                           startColor="#fff3b0", endColor="#ff7a1a00",
                           sprite=sprite("fx/particles/glow"))], position=at)


def front_flash(name, at):
    return obj(name, [comp("ParticleSystem", duration=0.05, playOnAwake=False, burstCount=1,
                           rateOverTime=0, startLifetime=[0.07, 0.07], startSpeed=[0, 0],
                           startRotation=[0, 360], startSize=230, endSize=170,
                           endColor="#ffffff40", sprite=sprite("fx/flash/flash_front"))],
               position=at)


def explosion(name, at, size):
    return obj(name, [comp("ParticleSystem", duration=0.05, playOnAwake=False, burstCount=1,
                           rateOverTime=0, startLifetime=[0.45, 0.45], startSpeed=[0, 0],
                           startRotation=[0, 360], rotationSpeed=[-40, 40], startSize=size * 0.6,
                           endSize=size, endColor="#ffffff00", sprite=sprite("fx/particles/burst"))],
               position=at)


def knife_sparks(name, at):
    return obj(name, [comp("ParticleSystem", duration=0.05, playOnAwake=False, burstCount=6,
                           rateOverTime=0, startLifetime=[0.08, 0.16], startSpeed=[150, 400],
                           direction=[-0.8, -0.6, 0], spreadAngle=40, startSize=30, endSize=8,
                           endColor="#cfe8ff00", sprite=sprite("fx/particles/spark"))],
               position=at)


def weapon(index, w):
    path = "/Canvas/Game/Weapons/" + w["folder"] + "/"
    folder = "weapons/" + w["folder"] + "/"
    children = [placed(folder + "idle", "Idle"), placed(folder + "firing", "Firing", False),
                placed(folder + "aimed", "Aimed", False)]
    fields = {"type": w["type"], "ammo": w["ammo"], "timeShot": w["timeShot"],
              "isLaser": w["laser"], "isAim": w["aim"],
              "bulletUpOtV3": CASING_LOW, "bulletUpDoV3": CASING_HIGH,
              "stateObjList": [path + "Idle", path + "Firing", path + "Aimed"]}
    if w["laser"]:
        children += [placed(folder + "laser_idle", "LaserIdle", False),
                     placed(folder + "laser_firing", "LaserFiring", False)]
        fields["laserObjList"] = [path + "LaserIdle", path + "LaserFiring"]
    sounds = [obj("Sound%d" % i, [comp("AudioSource", playOnAwake=False, clip="sound/" + clip)])
              for i, clip in enumerate(w["sounds"])]
    children.append(obj("Sounds", children=sounds))
    fields["shotSndList"] = [path + "Sounds/" + s["name"] + "#AudioSource" for s in sounds]

    muzzle = w["muzzle"]
    if w["type"] == "grenades":
        children.append(explosion("Muzzle", muzzle, 420))
    elif w["type"] == "knife":
        children.append(knife_sparks("Muzzle", muzzle))
    else:
        children.append(muzzle_spurt("Muzzle", muzzle, direction(w["eject"], muzzle)))
    fields["particle"] = path + "Muzzle#ParticleSystem"
    second_muzzle = w.get("second_muzzle")
    if second_muzzle:
        children.append(muzzle_spurt("MuzzleAim", second_muzzle,
                                     direction(w["second_eject"], second_muzzle)))
    elif w["aim"]:
        children.append(front_flash("MuzzleAim", AIMED_MUZZLE))
    if second_muzzle or w["aim"]:
        fields["particleAim"] = path + "MuzzleAim#ParticleSystem"
    if "impact" in w:
        children.append(explosion("Impact", w["impact"], 260))
        fields["particleGran"] = path + "Impact#ParticleSystem"

    children.append(obj("EjectHip", position=w["eject"]))
    fields["bulletPoint"] = [path + "EjectHip"]
    if second_muzzle or w["aim"]:
        # The double shot's second casing leaves the left gun mirrored; an aimed one lower right.
        children.append(obj("EjectAim", position=w.get("second_eject", AIMED_EJECT)))
        fields["bulletPoint"].append(path + "EjectAim")
    return obj(w["folder"], [comp("Weapon", **fields)], children, rect_=full(), active=False)


# ---------------------------------------------------------------- screens


def background():
    """The menu picture covering the screen at its own shape, whatever the screen's."""
    # Exactly 16:9: a ratio rounded to 1.7778 made the picture a fiftieth of a pixel wider than the
    # screen, which had it scaled into a copy of its own at every showing.
    return obj("Background", [image("ui/menu/background"),
                              comp("AspectRatioFitter", aspectMode="EnvelopeParent",
                                   aspectRatio=16 / 9)],
               rect_=rect((0.5, 0.5), (0, 0), (1280, 720)))


def menu():
    captions = localized([("menu_play", "/Canvas/Menu/Play/Caption"),
                          ("menu_more_games", "/Canvas/Menu/MoreGames/Caption"),
                          ("menu_policy", "/Canvas/Menu/Policy/Caption")])
    return obj("Menu", [comp("Panel", alpha=1), captions], [
        background(),
        obj("Logo", [image("ui/menu/logo", raycast=False)], rect_=rect((0.5, 1), (0, -160), (840, 220))),
        caption_button("Play", "button_primary", "PLAY", (0.5, 0.5), (0, -5), (400, 110),
                       call(UI, "btnPlay"), 54, icon="play"),
        caption_button("MoreGames", "button", "MORE GAMES", (0.5, 0.5), (0, -120), (400, 84),
                       call(UI, "btnMoreGames"), 34, icon="more_games"),
        caption_button("Policy", "button", "Privacy Policy", (0.5, 0), (0, 135), (520, 64),
                       call(UI, "btnPolicy"), 26, icon="policy"),
        coin_counter("Coin1", (1, 1), (-24, -24)),
    ], rect_=full())


def chooser_item(index, w, column, row):
    """A framed weapon icon with its name; the icon is the button, its lock mark its first child."""
    # Close enough that a 4:3 screen holds the three columns between the page arrows, and that a
    # 21:9 one shows nothing of the page beside.
    x = 640 + (column - 1) * 272
    y = 390 - row * 230
    lock = obj("Lock", [image("ui/buttons/item_locked", raycast=False)], rect_=full(),
               active=index >= OPEN_FROM_START)
    name = obj("Name", text(w["name"], 26, key="weapon_" + w["folder"], best_fit=True),
               rect_=rect((0.5, 0), (0, -24), (230, 36)))
    item = obj("Item%d" % index, [image("weapons/" + w["folder"] + "/icon"),
                                  button(UI, "btnChoose", index)],
               [lock, name], rect_=rect((0, 0), (x, y + 12), (220, 160)))
    frame = obj("Frame%d" % index, [image("ui/buttons/item", type="Sliced", raycast=False)],
                rect_=rect((0, 0), (x, y - 4), (250, 222)))
    return [frame, item]


def chooser():
    pages = []
    for page in range(2):
        slots = []
        for k in range(6):
            index = page * 6 + k
            slots += chooser_item(index, WEAPONS[index], k % 3, k // 3)
        pages.append(obj("Page%d" % page, children=slots,
                         rect_=rect((0, 0), (page * 1280, 0), (1280, 500), (0, 0))))
    # The chooser's pivot and the strip's are at the middle of the screen and of page 0, so the
    # strip's local x of 0 (page 0) and -1280 (page 1) centres a page on a screen of any width.
    strip = obj("Pages", children=pages, rect_=rect((0.5, 0), (0, 95), (2560, 500), (0.25, 0)))
    dots = [obj("Dot%d" % i, [image("ui/buttons/dot_on" if i == 0 else "ui/buttons/dot_off",
                                    raycast=False)],
                rect_=rect((0.5, 0), (-24 + 48 * i, 115), (28, 28))) for i in range(2)]
    return obj("Choose", [comp("Panel", alpha=1)], [
        background(),
        obj("Title", text("CHOOSE A WEAPON", 44, AMBER, key="chooser_title"),
            rect_=rect((0.5, 1), (0, -62), (700, 70))),
        strip,
        icon_button("Left", "ui/buttons/arrow_left", (0, 0.5), (48, -10), call(UI, "btnLeft"), 80),
        icon_button("Right", "ui/buttons/arrow_right", (1, 0.5), (-48, -10), call(UI, "btnRight"), 80),
        obj("Dots", children=dots, rect_=full()),
        icon_button("Back", "ui/icons/back", (0, 1), (70, -62), call(UI, "btnBack2")),
        obj("Offer", [image("ui/buttons/button", type="Sliced"), button(UI, "btnShowAds")], [
            obj("Icon", [image("ui/icons/video", raycast=False)], rect_=rect((0, 0.5), (12, 0), (60, 60), (0, 0.5))),
            obj("Caption", text("+300", 32, AMBER, "MiddleLeft"),
                rect_=rect((0, 0.5), (80, 0), (110, 60), (0, 0.5))),
        ], rect_=rect((1, 1), (-120, -62), (200, 76))),
    ], rect_={"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
              "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, active=False)


def camera_notice():
    """Why the camera picture is black, when it is: one line a reason, above the crosshair."""
    notice = "/Canvas/Game/CameraNotice/"

    def line(name, caption, key):
        return obj(name, text(caption, 28, key=key), active=False,
                   rect_=rect((0.5, 0.5), (0, 150), (900, 44)))
    return obj("CameraNotice", [comp("CameraNotice", camera="/WebCam#DeviceCameraManager",
                                     noCameraLine=notice + "NoCamera",
                                     permissionRefusedLine=notice + "PermissionRefused",
                                     noPictureLine=notice + "NoPicture")], [
        line("NoCamera", "No camera found", "camera_none"),
        line("PermissionRefused", "No camera picture: access to the camera was refused",
             "camera_refused"),
        line("NoPicture", "The camera gives no picture", "camera_no_picture"),
    ], rect_=full())


def game_screen():
    # The poses are drawn on a 1280 x 720 canvas around the crosshair, so they keep to the middle.
    # The camera picture and the weapon keep their look while the screen's controls are hidden for
    # a screenshot.
    weapons = obj("Weapons", [comp("Panel", ignoreParentGroups=True)],
                  children=[weapon(i, w) for i, w in enumerate(WEAPONS)],
                  rect_=rect((0.5, 0), (0, 0), (1280, 720), (0.5, 0)))
    camera = obj("CameraPicture", [comp("Panel", ignoreParentGroups=True),
                                   comp("RawImage", raycastTarget=False),
                                   comp("AspectRatioFitter", aspectMode="EnvelopeParent",
                                        aspectRatio=16 / 9)],
                 rect_=rect((0.5, 0.5), (0, 0), (1280, 720)))
    # The counters follow the back button from the left, the icons come from the right: on a 4:3
    # screen, the narrowest, the two rows meet with a gap.
    ammo = obj("AmmoBox", [image(color=DIM, raycast=False)], [
        obj("Ammo", text("12/12", 38, WHITE), rect_=full()),
    ], rect_=rect((0, 1), (336, -24), (140, 64), (0, 1)))
    reload_cue = obj("ReloadCue", [comp("ReloadCue", fireMode=FIRE, cue="/Canvas/Game/ReloadCue/Cue")], [
        obj("Cue", text("RELOADING", 24, AMBER, key="game_reloading", best_fit=True), active=False,
            rect_=rect((0, 1), (336, -92), (160, 32), (0, 1))),
    ], rect_=full())
    controls = [
        obj("Crosshair", [image("ui/hud/crosshair", raycast=False)], rect_=rect(size=(96, 96))),
        icon_button("Back", "ui/icons/back", (0, 1), (70, -62), call(UI, "btnBack")),
        coin_counter("Coin2", (0, 1), (140, -24)),
        icon_button("Save", "ui/icons/save", (1, 1), (-70, -62),
                    [call(UI, "btnSaveImage"), call(UI, "SaveImage")]),
        icon_button("Share", "ui/icons/share", (1, 1), (-186, -62), call(UI, "btnShare")),
        icon_button("Sound", "ui/icons/sound_on", (1, 1), (-302, -62), call(UI, "btnSound")),
        icon_button("Vibration", "ui/icons/vibration_on", (1, 1), (-418, -62), call(UI, "btnVibro")),
        # The side buttons keep above the hands and grips, which come in from the bottom corners.
        icon_button("Aim", "ui/icons/aim_off", (0, 0.5), (70, 190), call(FIRE, "btnAim")),
        icon_button("Laser", "ui/icons/laser_off", (0, 0.5), (70, 78), call(FIRE, "btnLaser")),
        icon_button("NightVision", "ui/icons/nvg_off", (0, 0.5), (70, -34), call(FIRE, "btnGreen")),
        ammo,
        reload_cue,
        obj("Reload", [image("ui/buttons/reload"), button(FIRE, "btnReload")],
            rect_=rect((1, 0.5), (-110, 180), (112, 112))),
        obj("Fire", [image("ui/buttons/fire", color="#ffffffd0", alphaHitTestMinimumThreshold=0.1),
                     comp("PointerTrigger", onPress=[call(FIRE, "btnDownShot")],
                          onRelease=[call(FIRE, "btnUpShot")])],
            rect_=rect((1, 0.5), (-110, 15), (180, 180))),
    ]
    return obj("Game", [comp("Panel", alpha=1)],
               [camera, camera_notice(), weapons] + controls + [fire_controller()],
               rect_=full(), active=False)


def icon_pair(name):
    return [sprite("ui/icons/%s_off" % name), sprite("ui/icons/%s_on" % name)]


def fire_controller():
    game = "/Canvas/Game/"
    return obj("FireController", [comp(
        "FireMode", game="/Game#Game", ammoText=game + "AmmoBox/Ammo#Text",
        aimImage=game + "Aim#Image", viewImage=game + "NightVision#Image",
        laserImage=game + "Laser#Image", vibroImage=game + "Vibration#Image",
        ammoReloadPad=game + "Reload", chrosshairObj=game + "Crosshair", bulletPrefab="casing",
        aimSprite=icon_pair("aim"), viewSprite=icon_pair("nvg"), laserSprite=icon_pair("laser"),
        vibroSprite=icon_pair("vibration"), greenColor="#7dff8a",
        greenMat="materials/night_vision",
        # Not empty, so that the first entry fills the magazine without a reload.
        ammoCurrent=1)])


def popup():
    def popup_button(name, background, caption, operation, x):
        return obj(name, [image("ui/buttons/" + background, type="Sliced"),
                          button(POPUP, operation)], [
            obj("Caption", text(caption, 34), rect_=full()),
        ], rect_=rect((0.5, 0), (x, 80), (200, 84)))

    return obj("Popup", [comp("RxPopup", messageText="/Canvas/Popup/Window/Message#Text",
                              message2Text="/Canvas/Popup/Window/Message2#Text",
                              okBtn2="/Canvas/Popup/Window/Ok2#Button",
                              yesText2="/Canvas/Popup/Window/Ok2/Caption#Text",
                              yesText="/Canvas/Popup/Window/Yes/Caption#Text",
                              noText="/Canvas/Popup/Window/No/Caption#Text"),
                         comp("AndroidExtras"), image(color="#000000a0"),
                         localized([(key, "/Canvas/Popup/Window/" + path) for key, path in [
                             ("popup_message", "Message"), ("popup_thanks", "Message2"),
                             ("popup_yes", "Yes/Caption"), ("popup_no", "No/Caption"),
                             ("popup_ok", "Ok2/Caption")]])], [
        obj("Window", [image("ui/buttons/popup", type="Sliced")], [
            obj("Icon", [image("ui/icons/video", raycast=False)], rect_=rect((0.5, 1), (0, -70), (84, 84))),
            obj("Message", text("Open a new item\nfor watching an ad?", 34, best_fit=True),
                rect_=rect((0.5, 0.5), (0, 20), (580, 120))),
            obj("Message2", text("Thank you! Your reward is waiting.", 32), active=False,
                rect_=rect((0.5, 0.5), (0, 20), (540, 120))),
            popup_button("Yes", "button_primary", "YES", "OnOkPopupButton", -120),
            popup_button("No", "button", "NO", "OnClosePopupButton", 120),
            obj("Ok2", [image("ui/buttons/button_primary", type="Sliced"),
                        button(POPUP, "OnOk2PopupButton")], [
                obj("Caption", text("OK", 34), rect_=full()),
            ], rect_=rect((0.5, 0), (0, 80), (200, 84)), active=False),
        ], rect_=rect(size=(640, 400))),
    ], rect_=full(), active=False)


def canvas():
    dot_images = ["/Canvas/Choose/Dots/Dot%d#Image" % i for i in range(2)]
    ui = comp("UI", menuCanvasGroup="/Canvas/Menu#Panel", chooseCanvasGroup="/Canvas/Choose#Panel",
              gameCanvasGroup="/Canvas/Game#Panel",
              policyText="/Canvas/Menu/Policy/Caption#Text",
              playText="/Canvas/Menu/Play/Caption#Text",
              moreGamesText="/Canvas/Menu/MoreGames/Caption#Text",
              lockBtnList=["/Canvas/Choose/Pages/Page%d/Item%d#Button" % (i // 6, i)
                           for i in range(len(WEAPONS))],
              urlMoreGames="https://play.google.com/store/apps/developer?id=Zarvolt",
              urlPolicy="https://zarvolt.app/privacy-policy",
              clickSnd="/Canvas/Sounds/Click#AudioSource",
              reloadSnd="/Canvas/Sounds/Reload#AudioSource",
              mainPageRect="/Canvas/Choose/Pages", numGroup=0,
              dotSpriteList=[sprite("ui/buttons/dot_off"), sprite("ui/buttons/dot_on")],
              dotImageList=dot_images, leftBtn="/Canvas/Choose/Left#Button",
              rightBtn="/Canvas/Choose/Right#Button",
              coin1Text="/Canvas/Menu/Coin1Box/Coin1#Text",
              coin2Text="/Canvas/Game/Coin2Box/Coin2#Text",
              shareSuffix="#Zarvolt https://zarvolt.app/get",
              soundImage="/Canvas/Game/Sound#Image", soundSprite=icon_pair("sound"))
    sounds = obj("Sounds", children=[
        obj("Click", [comp("AudioSource", playOnAwake=False, clip="sound/click")]),
        obj("Reload", [comp("AudioSource", playOnAwake=False, clip="sound/reload")]),
    ])
    return obj("Canvas", [comp("Canvas"), ui, comp("AndroidExtras"), comp("Share")],
               [sounds, menu(), chooser(), game_screen(), popup()])


# Played by name from anywhere: the button tap and the sight modes' switches.
VOICES = ["button_click", "aim_on", "aim_off", "nvg_on", "nvg_off", "laser_on", "laser_off"]


def voices():
    return obj("Voices", children=[
        obj(clip, [comp("AudioSource", playOnAwake=False, clip="sound/" + clip), comp("VSound")])
        for clip in VOICES])


def scene():
    game = comp("Game", ui=UI, rxPopup=POPUP, preferences="/Game#VSharedPreferences",
                webCam="/WebCam#DeviceCameraManager",
                openItemList=[i < OPEN_FROM_START for i in range(len(WEAPONS))],
                castList=CAST, COIN=0, fireMode=FIRE,
                weaponList=["/Canvas/Game/Weapons/%s#Weapon" % w["folder"] for w in WEAPONS])
    ads = comp("AdmobController", bannerId="ca-app-pub-3940256099942544/6300978111",
               interId="ca-app-pub-3940256099942544/1033173712", vexorId="5731842",
               testDeviceIds=["5A3D0C7E91B24F6A8C0D2E4F6A8B0C1D",
                              "0F1E2D3C4B5A69788796A5B4C3D2E1F0",
                              "9C8B7A6F5E4D3C2B1A0F9E8D7C6B5A49"],
               isEnabled=True)
    return {"objects": [
        obj("Ads", [ads]),
        obj("Game", [game, comp("VSharedPreferences")]),
        obj("WebCam", [comp("DeviceCameraManager", rawImage="/Canvas/Game/CameraPicture#RawImage",
                            aspectRatioFilter="/Canvas/Game/CameraPicture#AspectRatioFitter")],
            active=False),
        voices(),
        canvas(),
    ]}


def casing():
    variants = [obj(v, [comp("SpriteRenderer", sprite=sprite("fx/casings/" + v))], active=False)
                for v in ("h", "r", "s")]
    return obj("Casing", [comp("RigidBody", mass=1, useGravity=True, linearDamping=0.05,
                               angularDamping=0.05, size=[8, 3, 3], detectCollisions=False)],
               variants)


# ---------------------------------------------------------------- output


def render(document):
    return json.dumps(document, ensure_ascii=False, indent=1) + "\n"


OUTPUTS = {
    "scenes/main.json": lambda: render(scene()),
    "templates/casing.json": lambda: render(casing()),
}


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    for relative, make in OUTPUTS.items():
        path = ASSETS / relative
        content = make()
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != content:
                stale.append(relative)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(content, encoding="utf-8")
    if stale:
        print("out of date (run scripts/make-main-scene.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
