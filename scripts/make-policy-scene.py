#!/usr/bin/env python3
"""Writes the policy scene (assets/scenes/policy.json), the first scene in build order: the
consent to the privacy policy, asked for on a first start. It shares the layout helpers of
scripts/make-main-scene.py. The output is committed; run this after changing it.

    scripts/make-policy-scene.py          write the file
    scripts/make-policy-scene.py --check  exit 1 when the committed file differs from what it writes

Python 3, standard library only. Canvas units, origin bottom-left, y up.
"""
import importlib.util
import sys
from pathlib import Path

_spec = importlib.util.spec_from_file_location(
    "main_scene", Path(__file__).resolve().parent / "make-main-scene.py")
main_scene = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(main_scene)
obj, comp, rect, full, render = (main_scene.obj, main_scene.comp, main_scene.rect, main_scene.full,
                                 main_scene.render)

POLICY_URL = "https://zarvolt.app/privacy-policy"
FADE = "/Canvas/Fade"


def rich_text(value, size, align, **extra):
    return comp("RichText", text=value, fontSize=size, alignment=align, **extra)


def window(name, size, header_height, ok_size, font):
    """One prepared window; its look and texts are set when the manager starts it."""
    path = FADE + "/" + name
    width, height = size
    margin = 44
    return obj(name, [
        comp("PolicyWindow", windowImage=path + "#Image", headerText=path + "/Header#RichText",
             mainText=path + "/Body#RichText", okButton=path + "/Ok#Button",
             okText=path + "/Ok/Caption#RichText"),
        comp("Image", type="Sliced"),
    ], [
        obj("Header", [rich_text("", font + 8, "MiddleCenter", raycastTarget=False)],
            rect_=rect((0.5, 1), (0, -header_height / 2 - 3), (width - 2 * margin, header_height))),
        # Takes the pointer so that a tap on the link reaches its opener.
        obj("Body", [rich_text("", font, "UpperLeft", lineSpacing=1.15), comp("LinkOpener")],
            rect_=rect((0.5, 1), (0, -header_height - 24),
                       (width - 2 * margin, height - header_height - ok_size[1] - 96), (0.5, 1))),
        obj("Ok", [comp("Image", type="Sliced"),
                   comp("Button", onClick=[]), comp("CustomShapeButton")], [
            obj("Caption", [rich_text("", font + 4, "MiddleCenter", raycastTarget=False)],
                rect_=full()),
        ], rect_=rect((0.5, 0), (0, 36 + ok_size[1] / 2), ok_size)),
    ], rect_=rect(size=size), active=False)


def scene():
    manager = comp("PolicyManager", textSource="/Policy#DTextSource", view="/Canvas#PolicyView",
                   viewOrientation="Landscape", urlLink=POLICY_URL, typeStyle="Dark",
                   showOnIos=False, styles=["policy/dark", "policy/light"])
    view = comp("PolicyView", windowLandscape=FADE + "/Landscape#PolicyWindow",
                windowPortrait=FADE + "/Portrait#PolicyWindow", transitionCanvas=FADE + "#Panel",
                transitionsDuration=0.35)
    return {"objects": [
        obj("Policy", [comp("DTextSource", resource="policy/PolicyTexts"), manager]),
        obj("Canvas", [comp("Canvas"), view], [
            obj("Fade", [comp("Panel", alpha=0), comp("Image", color="#0b0e12")], [
                window("Landscape", (780, 460), 60, (220, 84), 27),
                window("Portrait", (320, 640), 60, (200, 72), 20),
            ], rect_=full()),
        ]),
    ]}


OUTPUTS = {"scenes/policy.json": lambda: render(scene())}


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    for relative, make in OUTPUTS.items():
        path = main_scene.ASSETS / relative
        content = make()
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != content:
                stale.append(relative)
        else:
            path.write_text(content, encoding="utf-8")
    if stale:
        print("out of date (run scripts/make-policy-scene.py): " + ", ".join(stale),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
