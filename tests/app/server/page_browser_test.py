#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page in a real headless browser (Debian's Chromium through
Selenium and chromedriver), against `tarvelo serve` on loopback. Each check
waits for an element or a value, never for a time.

Usage: page_browser_test.py PROGRAM SCREENSHOT_DIR
Exits 77 (skipped) when Selenium, Chromium or chromedriver is missing."""
import datetime
import json
import os
import re
import subprocess
import sys
import urllib.request

try:
    from selenium import webdriver
    from selenium.common.exceptions import WebDriverException
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    print("python3-selenium is not installed: skipped")
    sys.exit(77)

PROGRAM, SHOTS = sys.argv[1], sys.argv[2]
BROWSER, DRIVER = "/usr/bin/chromium", "/usr/bin/chromedriver"
WAIT_SECONDS = 20


def start_server(*arguments):
    server = subprocess.Popen([PROGRAM, "serve", "--listen", "0", *arguments], stderr=subprocess.PIPE, text=True)
    match = re.search(r"serving on (http://127\.0\.0\.1:\d+/)", server.stderr.readline())
    assert match, "the server did not say where it serves"
    return server, match.group(1)


def start_browser():
    options = Options()
    options.binary_location = BROWSER
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--no-proxy-server", "--disable-background-networking", "--lang=en-GB"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(DRIVER), options=options)


def viewport(browser, width, height, mobile):
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})


def api(url, address):
    with urllib.request.urlopen(url + address) as answer:
        return json.load(answer)


class Page:
    def __init__(self, browser):
        self.browser = browser

    def element(self, id_):
        return self.browser.find_element(By.ID, id_)

    def wait(self, condition, what):
        WebDriverWait(self.browser, WAIT_SECONDS).until(lambda _: condition(), message=what)

    def script(self, code, *arguments):
        return self.browser.execute_script(code, *arguments)

    def query(self):
        return dict(re.findall(r"([a-z_]+)=([^&]*)", self.script("return window.location.search")))

    def errors(self):
        return [entry for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"]


def check_loads_without_errors(page, url):
    page.browser.get(url + "?ssn=100&date=6-21&hour=7")
    page.wait(lambda: len(page.browser.find_elements(By.CSS_SELECTOR, "#destinations li")) > 0, "destinations")
    page.wait(lambda: "Minneapolis" in page.element("summary").text, "the home station's name")
    for id_ in ("map", "hour", "play", "date", "ssn", "sfi", "band", "projection", "long-path", "from", "point",
                "chart", "bands", "destinations", "error"):
        page.element(id_)
    # Every input has its label.
    unlabelled = page.script("""return [...document.querySelectorAll('input, select')]
        .filter(e => !document.querySelector(`label[for="${e.id}"]`)).map(e => e.id)""")
    assert unlabelled == [], f"inputs without a label: {unlabelled}"
    assert page.element("map").get_attribute("alt"), "the map has no text alternative"
    errors = page.errors()
    assert errors == [], errors


def check_defaults_are_shown(page, url):
    """With no date and no solar activity in the address, the page says
    which it uses, and asks for those."""
    page.browser.get(url + "?hour=7")
    page.wait(lambda: page.element("map").get_attribute("src"), "the map asked for")
    today = datetime.datetime.now(datetime.timezone.utc).date().isoformat()
    assert page.element("date").get_attribute("value") == today, page.element("date").get_attribute("value")
    assert page.element("solar-note").text == "SSN 100 is used, the page's default.", page.element("solar-note").text
    source = page.element("map").get_attribute("src")
    assert "ssn=100" in source and f"date={today}" in source, source
    assert "ssn" not in page.query() and "date" not in page.query(), page.query()
    page.wait(lambda: map_loaded(page), "the map picture")
    errors = page.errors()
    assert errors == [], errors


def check_configured_solar_is_the_default(page):
    """A configuration's [solar] value is the default the page says it uses,
    and the server applies it: the page's requests name none."""
    configuration = os.path.join(SHOTS, "solar.toml")
    with open(configuration, "w", encoding="utf-8") as file:
        file.write("[solar]\nssn = 80\n")
    server, url = start_server("--config", configuration)
    try:
        page.browser.get(url + "?hour=7&date=6-21")
        page.wait(lambda: page.element("solar-note").text == "SSN 80 is used, the configuration's default.",
                  "the configuration's solar activity named")
        page.wait(lambda: map_loaded(page), "the map picture")
        assert "ssn=" not in page.element("map").get_attribute("src"), page.element("map").get_attribute("src")
        assert "SSN 80" in page.element("map-caption").text, page.element("map-caption").text
        errors = page.errors()
        assert errors == [], errors
    finally:
        server.terminate()
        server.wait()


def map_loaded(page):
    return page.script("const m = document.getElementById('map'); return m.complete && m.naturalWidth > 0")


def check_slider_moves_the_hour(page):
    page.wait(lambda: map_loaded(page), "the map picture")
    shown = page.element("map").get_attribute("src")
    before = page.element("hour-text").text
    page.element("hour").send_keys(Keys.ARROW_RIGHT)
    page.wait(lambda: page.query().get("hour") == "8", "the hour in the address")
    assert page.element("hour-text").text.startswith("08 UTC"), page.element("hour-text").text
    assert page.element("hour-text").text != before
    assert "hour=8" in page.element("map").get_attribute("src")
    assert page.element("map").get_attribute("src") != shown
    page.wait(lambda: map_loaded(page), "the next hour's map picture")


def check_point_figures(page, url, to):
    """The chart and the band table of the point against the API's answers."""
    page.wait(lambda: page.script(
        "const p = document.querySelector('#chart .muf-point'); return p !== null") and
        to.replace("%2C", ",") in page.element("chart").get_attribute("aria-label"), "the chart of " + to)
    page.wait(lambda: len(page.browser.find_elements(By.CSS_SELECTOR, "#bands tbody tr")) > 0, "the band table")
    path = api(url, f"api/path?to={to}&ssn=100&date=6-21&fot=true")
    drawn = page.script("""return [...document.querySelectorAll('#chart .muf-point')]
        .map(p => [Number(p.dataset.hour), Number(p.dataset.muf)])""")
    assert drawn == [[hour["utc"], hour["muf_mhz"]] for hour in path["hours"]], drawn
    assert page.script("return document.querySelector('#chart .now').dataset.hour") == "8"
    assert f"{round(path['range']['km'])} km" in page.element("point").text, page.element("point").text
    bands = api(url, f"api/bands?to={to}&ssn=100&date=6-21")
    shown = page.script("""return [...document.querySelectorAll('#bands tbody tr')].map(row =>
        [Number(row.dataset.band), [...row.querySelectorAll('td')].map(cell => cell.dataset.state)])""")
    expected = [[band["band_m"], ["good" if hour["good"] else "open" if hour["open"] else "closed"
                                  for hour in band["hours"]]] for band in bands["bands"]]
    assert shown == expected, shown
    outlined = page.script("return [...document.querySelectorAll('#bands tbody td.now')].map(c => c.cellIndex)")
    assert outlined and set(outlined) == {9}, outlined  # after the band's name, hour 8


def check_destination_point(page, url):
    page.browser.find_element(By.CSS_SELECTOR, '#destinations button[data-number="5"]').click()
    page.wait(lambda: page.query().get("to") == "5", "the destination in the address")
    check_point_figures(page, url, "5")


def check_map_click_picks_the_point(page, url):
    picture = page.element("map")
    # Up and to the right of the home station at the map's centre.
    ActionChains(page.browser).move_to_element_with_offset(picture, picture.size["width"] // 8,
                                                           -picture.size["height"] // 8).click().perform()
    page.wait(lambda: re.fullmatch(r"[0-9.]+[NS]%2C[0-9.]+[EW]", page.query().get("to", "")), "the point picked")
    to = page.query()["to"]
    check_point_figures(page, url, to)
    point = page.element("point").text
    assert re.search(r"Locator\s+[A-R]{2}[0-9]{2}[a-x]{2}", point), point


def check_bad_ssn_shows_the_message(page):
    page.element("ssn").send_keys(Keys.CONTROL, "a")
    page.element("ssn").send_keys("lots", Keys.TAB)
    page.wait(lambda: page.element("ssn-message").text != "", "the SSN's message")
    message = page.element("ssn-message").text
    assert message.startswith('SSN "lots": not a number'), message
    assert page.element("ssn").get_attribute("aria-invalid") == "true"
    # One request is refused, before any picture is asked for, and the
    # browser logs that one and nothing else.
    asked = page.script("""return performance.getEntriesByType('resource').map(e => e.name)
        .filter(name => name.includes('ssn=lots'))""")
    assert len(asked) == 1 and "/api/sheet?" in asked[0], asked
    refused = page.errors()
    assert len(refused) == 1 and "ssn=lots" in refused[0]["message"] and "400" in refused[0]["message"], refused


def check_back_restores_the_earlier_state(page, url):
    page.browser.back()
    page.wait(lambda: page.element("ssn").get_attribute("value") == "100", "the earlier SSN")
    page.wait(lambda: page.element("ssn-message").text == "", "the message gone")
    assert page.query().get("to", "").endswith(("E", "W")), page.query()
    page.browser.back()
    page.wait(lambda: page.query().get("to") == "5", "the destination before the point")
    check_point_figures(page, url, "5")
    page.browser.forward()
    page.wait(lambda: page.query().get("to", "").endswith(("E", "W")), "the point again")


def check_slider_history(page, url):
    """A movement of the slider is one step of the history, however many
    hours it passes, and the address follows it meanwhile."""
    page.browser.get(url + "?ssn=100&date=6-21&hour=3")
    page.wait(lambda: map_loaded(page), "the map picture")
    before = page.script("return history.length")
    page.element("hour").send_keys(Keys.ARROW_RIGHT * 4)
    page.wait(lambda: page.query().get("hour") == "7", "the hour in the address")
    page.wait(lambda: page.script("return history.length") == before + 1, "one step of the history")
    page.element("hour").send_keys(Keys.ARROW_RIGHT)
    page.wait(lambda: page.script("return history.length") == before + 2, "the next movement's step")
    page.browser.back()
    page.wait(lambda: page.query().get("hour") == "7", "the hour before the last movement")
    page.browser.back()
    page.wait(lambda: page.query().get("hour") == "3", "the hour before the first movement")
    assert page.element("hour").get_attribute("value") == "3"


def check_screenshots(page, url):
    for name, width, height, mobile in (("page-1280x800", 1280, 800, False), ("page-390x844", 390, 844, True)):
        viewport(page.browser, width, height, mobile)
        page.browser.get(url + "?ssn=100&date=6-21&hour=14&to=5")
        page.wait(lambda: len(page.browser.find_elements(By.CSS_SELECTOR, "#bands tbody tr")) > 0, "the band table")
        overflow = page.script("return document.documentElement.scrollWidth - window.innerWidth")
        assert overflow <= 0, f"{name}: the page is {overflow} px wider than the window"
        if not mobile:
            table = page.script("const f = document.querySelector('.table-frame'); return f.scrollWidth - f.clientWidth")
            assert table <= 0, f"{name}: the band table is {table} px wider than its place"
        page.browser.save_screenshot(os.path.join(SHOTS, name + ".png"))
    errors = page.errors()
    assert errors == [], errors


def main():
    for needed in (BROWSER, DRIVER):
        if not os.access(needed, os.X_OK):
            print(f"{needed} is not installed: skipped")
            return 77
    os.makedirs(SHOTS, exist_ok=True)
    server, url = start_server()
    try:
        browser = start_browser()
    except WebDriverException as problem:
        server.terminate()
        print(f"the browser does not start: {problem}")
        return 1
    try:
        viewport(browser, 1280, 800, False)
        page = Page(browser)
        check_defaults_are_shown(page, url)
        check_loads_without_errors(page, url)
        check_slider_moves_the_hour(page)
        check_destination_point(page, url)
        check_map_click_picks_the_point(page, url)
        check_bad_ssn_shows_the_message(page)
        check_back_restores_the_earlier_state(page, url)
        check_slider_history(page, url)
        check_screenshots(page, url)
        check_configured_solar_is_the_default(page)
    finally:
        browser.quit()
        server.terminate()
        server.wait()
    print("page: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
