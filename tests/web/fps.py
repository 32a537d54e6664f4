#!/usr/bin/env python3
"""Frames a second of the browser build in the room with an adult of every kind (18), in headless
Chromium pinned to the cores given (default: one core, 0). The room is made headless by the native
game (--dev spawn list), then its data folder is put into the page's IndexedDB.

Usage: fps.py GAME BUILD_WEB_DIR [--size WxH ...] [--cores LIST] [--seconds N]
GAME is a native pelkin-pets (e.g. build-test/pelkin-pets). Prints one line a size:
`web fps WxH: F fps (N frames in S s)`."""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import cdp  # noqa: E402
import web_serve  # noqa: E402
from smoke_test import Game, wait_until  # noqa: E402

KINDS = ["bunny", "cat", "cheetah", "cow", "deer", "dragon", "elephant", "hamster", "horse", "panda", "platypus",
         "puppy", "sheep", "unicorn", "zebra", "bear", "boar", "unicat"]


def make_room(game, data):
    # Spawning needs the room, not its popups: an interstitial that may follow Play can stay open.
    lines = ["seconds 5.5", "tap @ToggleAbout", "frames 2", "tap @PlayButton", "seconds 2.6"]
    for kind in KINDS:
        lines += [f"spawn Adult: {kind}", "frames 3"]
    lines += ["seconds 2", "quit"]
    script = os.path.join(os.path.dirname(data), "room.script")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=0")
    subprocess.run([game, "--headless", "--dev", "--data-dir", data, "--seed", "1", "--script", script], env=env,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The first egg is a cat and each kind lives in the room once: the cat is made grown in the store
    # (its life type 3, like the others), which gives the eighteenth adult.
    path = os.path.join(data, "saved_data.json")
    store = json.load(open(path))
    pairs = [p for p in store["pairs"] if p["k"] not in ("babyType0", "EggStart0", "Egg0", "EggHatching0")]
    for p in pairs:
        if p["k"] == "cat":
            p["v"] = "3"
        elif p["k"] == "catx":
            p["v"] = "2.00"
    store["pairs"] = pairs
    with open(path, "w") as f:
        json.dump(store, f)
    return {name: open(os.path.join(data, name)).read() for name in ("saved_data.json", "preferences.json")}


def measure(build, files, width, height, cores, seconds):
    server = web_serve.make_server(build, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = cdp.Browser(width, height, prefix=["taskset", "-c", cores])
    game = Game(browser)
    try:
        browser.open_page()
        browser.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": 1,
                                                            "mobile": False})
        browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        browser.send("Page.navigate", {"url": url})
        wait_until("the menu", lambda: game.active("uiMenu/PlayButton"), 180)
        for name, text in files.items():
            browser.evaluate(f"FS.writeFile('/data/{name}', {json.dumps(text)})")
        browser.evaluate("Module.pelkinPersistData(); Module.dataSaved()", await_promise=True)
        browser.send("Page.reload", {"ignoreCache": True})
        time.sleep(0.5)
        wait_until("the menu", lambda: game.active("uiMenu/PlayButton"), 180)
        time.sleep(1.5)  # the menu's fade-in
        game.touch("PlayButton")

        def in_room():
            for popup in ("PartnerInterstitial/Close", "PartnerDialog"):
                if game.active(popup):
                    time.sleep(0.5)
                    game.touch(popup)
            return game.active("UI/uiGame") and not game.active("uiMenu/PlayButton")
        try:
            wait_until("the room", in_room, 60)
        except Exception:
            from smoke_test import screenshot
            screenshot(browser, "/tmp/webprobe/fps_failed.png")
            print([o["path"] for o in game.dump()["objects"] if o["active"] and o["path"].count("/") <= 1])
            raise
        adults = browser.evaluate("Module.dump().objects.filter(o => o.active && /^GameParent\\/Animal_[^/]*$/.test(o.path)).length")
        # The interstitial that may follow Play, closed, then a settle (the fade, the first rasters).
        for _ in range(30):
            time.sleep(0.2)
            if game.active("PartnerInterstitial/Close"):
                time.sleep(0.5)
                game.touch("PartnerInterstitial/Close")
        time.sleep(2)
        from smoke_test import screenshot
        screenshot(browser, f"/tmp/pelkin-web-fps-{width}x{height}.png")
        f0, t0 = browser.evaluate("Module.dump().frame"), time.monotonic()
        time.sleep(seconds)
        f1, t1 = browser.evaluate("Module.dump().frame"), time.monotonic()
        return (f1 - f0) / (t1 - t0), f1 - f0, t1 - t0, adults
    finally:
        browser.close()
        server.shutdown()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("build")
    ap.add_argument("--size", action="append")
    ap.add_argument("--cores", default="0")
    ap.add_argument("--seconds", type=float, default=10)
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as work:
        files = make_room(os.path.abspath(args.game), os.path.join(work, "data"))
        for size in args.size or ["1280x720", "1920x1080"]:
            w, h = (int(v) for v in size.split("x"))
            fps, frames, secs, adults = measure(os.path.abspath(args.build), files, w, h, args.cores, args.seconds)
            print(f"web fps {size}: {fps:.1f} fps ({frames} frames in {secs:.1f} s, {adults} adults, cores {args.cores})",
                  flush=True)


if __name__ == "__main__":
    main()
