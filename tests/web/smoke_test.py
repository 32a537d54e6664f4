#!/usr/bin/env python3
"""The browser build in headless Chromium, served on the loopback address: the menu is drawn, the
privacy tick (touched with the page turned upright) and Play (real touch events) reach the room, the egg is tapped once it can hatch, and
after a reload the store comes back from IndexedDB. A corrupt store in IndexedDB is then kept aside
and the game starts fresh. Last, the remote configuration comes through the browser's fetch from
stand-in hosts on the same server (an answer over the size cap refused, the next host's taken) and
an analytics hit arrives.

Usage: smoke_test.py [BUILD_WEB_DIR] [--out DIR] [--size WxH] [--mobile]
Prints the time to the menu, writes screenshots to --out (default BUILD_WEB_DIR/smoke), and ends
with "N passed, N failed"."""
import argparse
import base64
import json
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import cdp  # noqa: E402
import web_serve  # noqa: E402


class Failed(Exception):
    pass


def wait_until(what, check, timeout):
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        try:
            last = check()
        except RuntimeError as e:  # the page is still loading
            last = e
            if "closed" in str(e):
                raise
        if last:
            return last
        time.sleep(0.1)
    raise Failed(f"{what}: not within {timeout} s (last: {last!r})")


class Game:
    def __init__(self, browser):
        self.b = browser

    def running(self):
        return self.b.evaluate("typeof Module === 'object' && !!Module.calledRun && !!Module._pelkin_dump")

    def dump(self):
        return json.loads(self.b.evaluate("JSON.stringify(Module.dump())"))

    def active(self, path_end):
        if not self.running():
            return False
        return self.b.evaluate(
            "Module.dump().objects.some(o => o.active && (o.path === %s || o.path.endsWith('/' + %s)))"
            % (json.dumps(path_end), json.dumps(path_end)))

    def point(self, name):
        return self.b.evaluate(f"Module.screenPointOf({json.dumps(name)})")

    def touch(self, name):
        """A finger put down on the object and lifted, as touch events on the page."""
        p = self.point(name)
        if not p:
            raise Failed(f"{name}: not on the screen")
        pt = {"x": p["x"], "y": p["y"], "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}
        self.b.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [pt]})
        time.sleep(0.12)  # a few frames with the finger down
        self.b.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        time.sleep(0.12)

    def store(self):
        return self.dump()["store"]


def canvas_colours(browser):
    """Distinct colours on a 32x18 grid over the canvas (a blank or one-colour canvas has 1)."""
    return browser.evaluate("""(() => {
      const c = Module.canvas, t = document.createElement('canvas');
      t.width = 32; t.height = 18;
      const g = t.getContext('2d');
      g.drawImage(c, 0, 0, 32, 18);
      const d = g.getImageData(0, 0, 32, 18).data, seen = new Set();
      for (let i = 0; i < d.length; i += 4) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      return seen.size;
    })()""")


def screenshot(browser, path):
    shot = browser.send("Page.captureScreenshot", {"format": "png"})
    with open(path, "wb") as f:
        f.write(base64.b64decode(shot["data"]))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "..", "build-web"))
    ap.add_argument("--out")
    ap.add_argument("--size", default="1280x720", help="the page's size in CSS pixels")
    ap.add_argument("--mobile", action="store_true", help="a phone's page (mobile viewport)")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    out = os.path.abspath(args.out or os.path.join(build, "smoke"))
    os.makedirs(out, exist_ok=True)
    for f in ("index.html", "pelkin-pets.js", "pelkin-pets.wasm", "pelkin-pets.data"):
        if not os.path.isfile(os.path.join(build, f)):
            print(f"web smoke: {build}/{f} is missing (run scripts/web)")
            print("0 passed, 1 failed")
            return 1
    width, height = (int(v) for v in args.size.split("x"))

    # Stand-ins for the remote configuration hosts and the analytics endpoint, on the same origin.
    hits = []
    big = b"{" + b" " * (2 << 20) + b"}"
    config = json.dumps({
        "info": {"bundle_id": "web-smoke", "production_app_id": "pp-web-smoke", "country": "DE"}, "ads": [],
        "settings": {"ads_enabled": True, "ga_id": "UA-TEST", "ga_track_amount": 1.0, "first_ad_delay": 40,
                     "ab_tests": {"enabled_countries": "ALL", "tests": []}},
        "ad_networks": []}).encode()

    def collect(path):
        hits.append(path)
        return 200, b"", "image/gif"
    routes = {"/cfg/big/": lambda path: (200, big, "application/json"),
              "/cfg/ok/": lambda path: (200, config, "application/json"),
              "/collect": collect}
    server = web_serve.make_server(build, 0, routes)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"

    passed, failed = 0, 0
    browser = cdp.Browser(width, height)
    game = Game(browser)

    exceptions_seen = 0

    def check(name, step):
        nonlocal passed, failed, exceptions_seen
        t0 = time.monotonic()
        try:
            step()
            # An exception the game did not catch stops its frames: the step failed whatever it saw.
            thrown = browser.events("Runtime.exceptionThrown")
            new_exceptions, exceptions_seen = thrown[exceptions_seen:], len(thrown)
            for e in new_exceptions:
                d = e["params"]["exceptionDetails"]
                raise Failed("page exception: " + d.get("text", "") + " " + d.get("exception", {}).get("description", "")
                             + " at " + " < ".join(f.get("functionName", "?") for f in
                                                   d.get("stackTrace", {}).get("callFrames", [])[:6]))
            passed += 1
            print(f"[ok] {name} ({time.monotonic() - t0:.1f} s)", flush=True)
            return True
        except (Failed, RuntimeError, TimeoutError) as e:
            failed += 1
            print(f"[FAILED] {name}: {e}", flush=True)
            try:
                screenshot(browser, os.path.join(out, "failed.png"))
            except Exception:
                pass
            return False

    try:
        browser.open_page()
        browser.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": 1,
                                                            "mobile": args.mobile})
        browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

        def menu_appears():
            t0 = time.monotonic()
            browser.send("Page.navigate", {"url": url})
            wait_until("the game's first scene", lambda: game.running() and game.dump()["scene"], 120)
            print(f"time to the intro (files loaded, game started): {time.monotonic() - t0:.2f} s", flush=True)
            wait_until("the menu's Play button", lambda: game.active("uiMenu/PlayButton"), 120)
            print(f"time to menu: {time.monotonic() - t0:.2f} s", flush=True)
            time.sleep(1.0)  # the menu's fade-in
            colours = canvas_colours(browser)
            screenshot(browser, os.path.join(out, "menu.png"))
            if colours < 20:
                raise Failed(f"the canvas shows {colours} colours: blank")

        def tick_and_play_reach_room():
            # The tick is touched with the page turned upright (the room letterboxed anew), Play back
            # at the first size.
            browser.send("Emulation.setDeviceMetricsOverride", {"width": min(width, height), "height": max(width, height),
                                                                "deviceScaleFactor": 1, "mobile": args.mobile})
            time.sleep(0.5)
            game.touch("ToggleAbout")
            wait_until("the privacy consent in preferences.json", lambda: "PrivacyConsent" in browser.evaluate(
                "FS.analyzePath('/data/preferences.json').exists ? "
                "FS.readFile('/data/preferences.json', {encoding: 'utf8'}) : ''"), 10)
            browser.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": 1,
                                                                "mobile": args.mobile})
            time.sleep(0.5)
            game.touch("PlayButton")
            # A fresh game shows the partner's interstitial first; it closes by touch too.
            wait_until("the interstitial or the room",
                       lambda: game.active("PartnerInterstitial/Close") or game.active("UI/uiGame"), 30)
            if game.active("PartnerInterstitial/Close"):
                time.sleep(0.5)
                game.touch("PartnerInterstitial/Close")
            wait_until("the room (uiGame)", lambda: game.active("UI/uiGame") and not game.active("uiMenu/PlayButton"), 30)
            scene = game.dump()["scene"]
            if scene != "Game":
                raise Failed(f"scene is {scene!r}")
            time.sleep(1.2)  # the room's fade-in
            screenshot(browser, os.path.join(out, "room.png"))

        def egg_tapped_and_stored():
            wait_until("the first egg", lambda: game.active("AnimalBaby/EggSkeleton"), 10)
            # The first egg can hatch ten seconds after it was laid; taps count from then on.
            def tapped():
                game.touch("AnimalBaby/EggSkeleton")
                return int(game.store().get("tapToHatchCounter0", "0")) >= 1
            wait_until("a counted tap on the egg", tapped, 30)
            browser.evaluate("Module.dataSaved()", await_promise=True)
            time.sleep(1.5)  # the autosave (one second after the change), then its write-back
            browser.evaluate("Module.dataSaved()", await_promise=True)
            on_disk = browser.evaluate("FS.readFile('/data/saved_data.json', {encoding: 'utf8'})")
            if "tapToHatchCounter0" not in on_disk:
                raise Failed("the store file has no tapToHatchCounter0")

        def reload_restores_store():
            before = game.store()
            browser.send("Page.reload", {"ignoreCache": True})
            time.sleep(0.5)
            wait_until("the menu after the reload", lambda: game.active("uiMenu/PlayButton"), 120)
            after = game.store()
            for key in ("tapToHatchCounter0", "EggStart0", "Egg0", "babyType0", "player_id"):
                if after.get(key) != before.get(key):
                    raise Failed(f"{key}: {before.get(key)!r} before the reload, {after.get(key)!r} after")

        def corrupt_store_kept_aside():
            browser.evaluate("FS.writeFile('/data/saved_data.json', '{\"broken'); Module.pelkinPersistData();"
                             "Module.dataSaved()", await_promise=True)
            browser.send("Page.reload", {"ignoreCache": True})
            time.sleep(0.5)
            wait_until("the menu after the reload", lambda: game.active("uiMenu/PlayButton"), 120)
            names = browser.evaluate("FS.readdir('/data')")
            aside = [n for n in names if n.startswith("saved_data.json.") and not n.endswith(".tmp")]
            if not aside:
                raise Failed(f"no copy kept aside in /data: {names}")
            kept = browser.evaluate(f"FS.readFile('/data/{aside[0]}', {{encoding: 'utf8'}})")
            if kept != '{"broken':
                raise Failed(f"{aside[0]} holds {kept[:40]!r}")
            if game.store().get("tapToHatchCounter0"):
                raise Failed("the corrupt store was read as if whole")

        def console_since(start):
            return [" ".join(str(a.get("value", "")) for a in e["params"]["args"])
                    for e in browser.events("Runtime.consoleAPICalled")[start:]]

        def remote_config_through_fetch():
            base = f"http://127.0.0.1:{server.server_address[1]}"
            settings = {"configHosts": [base + "/cfg/big/", base + "/cfg/ok/"], "analyticsEndpoint": base + "/collect"}
            browser.evaluate(f"FS.writeFile('/data/services_settings.json', {json.dumps(json.dumps(settings))});"
                             "Module.pelkinPersistData(); Module.dataSaved()", await_promise=True)
            start = len(browser.events("Runtime.consoleAPICalled"))
            browser.send("Page.reload", {"ignoreCache": True})
            wait_until("the configuration from the second host",
                       lambda: any("Config loaded: web-smoke" in line for line in console_since(start)), 60)
            lines = console_since(start)
            if not any("/cfg/big/" in line and "larger than 1048576 bytes" in line for line in lines):
                raise Failed("the 2 MB answer was not refused for its size: " + repr([l for l in lines if "cfg" in l]))
            # The player ticked the privacy box before: Play sends analytics hits.
            wait_until("the menu", lambda: game.active("uiMenu/PlayButton"), 60)
            time.sleep(1.0)
            game.touch("PlayButton")
            wait_until("an analytics hit", lambda: hits, 30)

        def offline_once_loaded():
            # The service worker has cached the game's files: the page comes back with the server gone.
            def cached_files():
                return browser.evaluate(
                    "navigator.serviceWorker.ready.then(() => caches.keys()).then(keys => Promise.all("
                    "keys.map(k => caches.open(k).then(c => c.keys())))).then(l => l.flat().length)",
                    await_promise=True)
            wait_until("the offline copy", lambda: cached_files() >= 7, 60)
            cached = cached_files()
            server.shutdown()
            server.server_close()
            browser.send("Page.reload")
            time.sleep(0.5)
            wait_until("the menu with no server", lambda: game.active("uiMenu/PlayButton"), 60)
            print(f"offline: {cached} files from the service worker's cache", flush=True)

        steps = [("menu appears", menu_appears), ("tick and Play reach the room", tick_and_play_reach_room),
                 ("egg tapped and stored", egg_tapped_and_stored),
                 ("reload restores the store from IndexedDB", reload_restores_store),
                 ("corrupt store kept aside", corrupt_store_kept_aside),
                 ("remote configuration and analytics through the browser's fetch", remote_config_through_fetch),
                 ("works offline once loaded", offline_once_loaded)]
        for name, step in steps:
            if not check(name, step):
                break
        with open(os.path.join(out, "console.log"), "w") as log:
            for e in browser.events("Runtime.consoleAPICalled"):
                log.write(" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"]) + "\n")
    finally:
        browser.close()
        server.shutdown()  # (again, after the offline step: a no-op)
    total = len(steps)
    failed += total - passed - failed  # steps not reached count as failed
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
