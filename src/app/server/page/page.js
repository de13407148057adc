// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The page's state lives in its address: every choice is a query parameter
// of the same name as the API's, so a view can be bookmarked, and Back and
// Forward step through the choices. Each answer comes from the API, which
// answers as the command line does; a refused value shows the API's message
// beside its field.

const HOURS = 24;
const PLAY_STEP_MS = 800;
// A slider at rest this long has settled: its next movement is a new step
// of the history.
const SLIDER_REST_MS = 400;
// The solar activity used when the address names none and the
// configuration gives none either.
const PAGE_SOLAR = { ssn: "100", sfi: "", table: false, configured: false };
// The choices the address keeps, with the field of each.
const CHOICES = ["date", "ssn", "sfi", "band", "projection", "long_path", "from", "to", "hour"];

const $ = (id) => document.getElementById(id);

// --- The state and the address ---------------------------------------------

function utcHourNow() {
  return new Date().getUTCHours();
}

function readState() {
  const query = new URLSearchParams(window.location.search);
  const state = {};
  for (const name of CHOICES) state[name] = query.get(name) || "";
  const hour = Number.parseInt(state.hour, 10);
  state.hour = Number.isInteger(hour) && hour >= 0 && hour < HOURS ? hour : utcHourNow();
  if (!state.projection) state.projection = "azimuthal";
  return state;
}

function stateQuery(state) {
  const query = new URLSearchParams();
  for (const name of CHOICES) {
    const value = String(state[name]);
    if (value !== "" && value !== "false") query.set(name, value);
  }
  return query.toString();
}

let state = readState();

function remember(push, remembered = state) {
  const address = window.location.pathname + "?" + stateQuery(remembered);
  if (push) window.history.pushState(null, "", address);
  else window.history.replaceState(null, "", address);
}

// --- Fields --------------------------------------------------------------

// The solar activity used when the address names none: the
// configuration's, as /api/solar gives it, which the server then takes
// itself, or else the page's own.
let defaultSolar = PAGE_SOLAR;

// A value given as an SFI stays one; a table's month is the server's to pick.
function solarOfConfiguration(given) {
  if (!given) return PAGE_SOLAR;
  const table = given.source !== undefined;
  const flux = given.sfi !== null && given.sfi !== undefined;
  return { ssn: flux ? "" : String(given.ssn), sfi: flux ? String(given.sfi) : "", table, configured: true };
}

async function loadDefaultSolar() {
  try {
    defaultSolar = solarOfConfiguration((await fetchJson("/api/solar")).solar);
  } catch (failure) {
    reportFailure(failure);
  }
}

// The SSN or SFI in use: the one given, or the default.
function solar() {
  return state.ssn || state.sfi ? { ssn: state.ssn, sfi: state.sfi, table: false } : defaultSolar;
}

function solarText({ ssn, sfi, table }) {
  if (table) return "the solar cycle table";
  return sfi ? `SFI ${sfi}` : `SSN ${ssn}`;
}

function defaultSolarNote() {
  if (defaultSolar.table) return "The configuration's solar cycle table is used.";
  return `${solarText(defaultSolar)} is used, the ${defaultSolar.configured ? "configuration's" : "page's"} default.`;
}

function showState() {
  $("date").value = isoDate(state.date) || todayText();
  $("ssn").value = state.ssn;
  $("sfi").value = state.sfi;
  $("ssn").placeholder = defaultSolar.table ? "" : defaultSolar.ssn;
  $("sfi").placeholder = defaultSolar.table ? "" : defaultSolar.sfi;
  $("solar-note").textContent = state.ssn || state.sfi ? "" : defaultSolarNote();
  $("band").value = state.band;
  $("projection").value = state.projection;
  $("long-path").checked = state.long_path === "true";
  $("from").value = state.from;
  $("hour").value = String(state.hour);
  showHour();
}

// The date field takes YYYY-MM-DD; the API takes that or M-D.
function isoDate(text) {
  if (/^\d{4}-\d{2}-\d{2}$/.test(text)) return text;
  const parts = /^(\d{1,2})-(\d{1,2})$/.exec(text);
  if (!parts) return "";
  const year = new Date().getUTCFullYear();
  return `${year}-${parts[1].padStart(2, "0")}-${parts[2].padStart(2, "0")}`;
}

function two(number) {
  return String(number).padStart(2, "0");
}

function localHourText(hour) {
  const minutes = (((hour * 60 - new Date().getTimezoneOffset()) % 1440) + 1440) % 1440;
  return `${two(Math.floor(minutes / 60))}:${two(minutes % 60)} local`;
}

function showHour() {
  const text = `${two(state.hour)} UTC · ${localHourText(state.hour)}`;
  $("hour-text").value = text;
  $("hour").setAttribute("aria-valuetext", text);
}

// --- Requests -------------------------------------------------------------

// Today in UTC, as the commands take it when no date is given; written out,
// so that a map picture of today can be kept.
function todayText() {
  return new Date().toISOString().slice(0, 10);
}

// The parameters that the path, its bands and the destinations share.
function commonQuery() {
  const query = new URLSearchParams();
  if (state.from) query.set("from", state.from);
  // A configured default the server takes itself.
  const { ssn, sfi, configured } = solar();
  if (sfi && !configured) query.set("sfi", sfi);
  else if (ssn && !configured) query.set("ssn", ssn);
  query.set("date", state.date || todayText());
  if (state.long_path === "true") query.set("long_path", "true");
  return query;
}

class Refusal extends Error {}

// The answer's JSON, or a Refusal with the API's message.
async function fetchJson(address) {
  const response = await fetch(address);
  const body = await response.json().catch(() => ({ error: `${response.status} ${response.statusText}` }));
  if (!response.ok) throw new Refusal(body.error || `${response.status} ${response.statusText}`);
  return body;
}

const answers = new Map();
function cachedJson(address) {
  if (!answers.has(address)) {
    const answer = fetchJson(address);
    answers.set(address, answer);
    answer.catch(() => answers.delete(address));
  }
  return answers.get(address);
}

// --- Messages beside their fields -------------------------------------------

// The server names each field as the page does.
const MESSAGE_FIELDS = [
  [/^Date\b|^unknown parameter "date"/, "date"],
  [/^SSN\b|^the solar activity is missing/, "ssn"],
  [/^SFI\b/, "sfi"],
  [/^Band\b|^unknown parameter "band"/, "band"],
  [/^Projection\b|^unknown parameter "projection"/, "projection"],
  [/^Long path\b|^unknown parameter "long_path"/, "long-path"],
  [/^FROM\b/, "from"],
];

function clearMessages() {
  for (const element of document.querySelectorAll(".message")) element.textContent = "";
  for (const element of document.querySelectorAll("[aria-invalid]")) element.removeAttribute("aria-invalid");
  $("error").textContent = "";
}

function showRefusal(message) {
  for (const [pattern, field] of MESSAGE_FIELDS) {
    if (pattern.test(message)) {
      $(`${field}-message`).textContent = message;
      $(field).setAttribute("aria-invalid", "true");
      return;
    }
  }
  $("error").textContent = message;
}

function reportFailure(failure) {
  if (failure instanceof Refusal) showRefusal(failure.message);
  else $("error").textContent = `The server could not be reached: ${failure.message}`;
}

// --- The map ----------------------------------------------------------------

// Whole hundreds of pixels, so that a small change of the window asks for
// the pictures already drawn. On a narrow screen the round map takes a
// square; the world map is always wider than high.
function mapSize() {
  const width = Math.max(400, Math.min(1200, Math.round($("map").parentElement.clientWidth / 100) * 100));
  const square = state.projection !== "world" && width <= 500;
  return { width, height: square ? width : Math.round((width * 7) / 12) };
}

function mapQuery(hour) {
  const query = commonQuery();
  query.set("hour", String(hour));
  if (state.band) query.set("band", state.band);
  query.set("projection", state.projection);
  const size = mapSize();
  query.set("size", `${size.width}x${size.height}`);
  return query;
}

function mapAddress(hour) {
  return `/api/map.png?${mapQuery(hour)}`;
}

function mapDescription() {
  const what = state.band ? `where the ${state.band.replace("m", " m")} band is good, open or closed` : "the MUF";
  const view = state.projection === "world" ? "world map" : "azimuthal map";
  return `${view} of ${what} from ${state.from || "the home station"} at ${two(state.hour)} UTC, ${solarText(solar())}` +
    (state.long_path === "true" ? ", long path" : "");
}

const prefetched = new Map();
// The day's other pictures, so that the slider and play show them at once.
function prefetchDay() {
  for (let hour = 0; hour < HOURS; ++hour) {
    const address = mapAddress(hour);
    if (prefetched.has(address)) continue;
    const picture = new Image();
    picture.src = address;
    prefetched.set(address, picture);
  }
}

function showMap() {
  const map = $("map");
  const size = mapSize();
  map.width = size.width;
  map.height = size.height;
  map.alt = `The ${mapDescription()}.`;
  const address = mapAddress(state.hour);
  if (map.getAttribute("src") !== address) map.src = address;
  map.hidden = false;
  $("map-caption").textContent = `The ${mapDescription()}. Click on the map to pick a point.`;
}

// A refused map says why: the picture's request asked again for its message.
async function explainMapFailure() {
  const address = $("map").getAttribute("src");
  try {
    await fetchJson(address);
  } catch (failure) {
    // Not if the user has moved on meanwhile: the message was the old map's.
    if ($("map").getAttribute("src") === address) reportFailure(failure);
  }
}

async function pickOnMap(event) {
  const map = $("map");
  const box = map.getBoundingClientRect();
  const size = mapSize();
  // The place in the picture's own pixels, whatever size it is shown at.
  const query = new URLSearchParams({
    x: String(((event.clientX - box.left) * size.width) / box.width),
    y: String(((event.clientY - box.top) * size.height) / box.height),
    projection: state.projection,
    size: `${size.width}x${size.height}`,
  });
  if (state.from) query.set("from", state.from);
  try {
    const point = await fetchJson(`/api/map/point?${query}`);
    state.to = coordinatesText(point.lat, point.lon);
    remember(true);
    clearMessages();
    showDestinations();
    showPoint();
  } catch (failure) {
    reportFailure(failure);
  }
}

// --- Places -----------------------------------------------------------------

// As the command line takes a location: 51.48N,0.12W.
function coordinatesText(latitude, longitude) {
  return `${Math.abs(latitude).toFixed(2)}${latitude < 0 ? "S" : "N"},` +
    `${Math.abs(longitude).toFixed(2)}${longitude < 0 ? "W" : "E"}`;
}

// The six-character Maidenhead locator; longitude east positive.
function gridLocator(latitude, longitude) {
  let east = Math.min(Math.max(longitude + 180, 0), 360 - 1e-9);
  let north = Math.min(Math.max(latitude + 90, 0), 180 - 1e-9);
  const levels = [["A", 20, 10], ["0", 2, 1], ["a", 5 / 60, 2.5 / 60]];
  let locator = "";
  for (const [first, longitudeStep, latitudeStep] of levels) {
    const across = Math.floor(east / longitudeStep);
    const up = Math.floor(north / latitudeStep);
    locator += String.fromCharCode(first.charCodeAt(0) + across, first.charCodeAt(0) + up);
    east -= across * longitudeStep;
    north -= up * latitudeStep;
  }
  return locator;
}

let stations = null;

async function loadStations() {
  try {
    stations = await fetchJson("/api/stations");
  } catch (failure) {
    reportFailure(failure);
    return;
  }
  $("summary").textContent =
    `The maximum usable frequency from ${stations.home.name} (${stations.home.locator}), hour by hour.`;
  const places = $("places");
  places.replaceChildren();
  for (const destination of stations.destinations) {
    const option = document.createElement("option");
    option.value = String(destination.number);
    option.label = `${destination.name} (${destination.locator})`;
    places.append(option);
  }
}

// --- Destinations -------------------------------------------------------------

function sheetAddress() {
  const query = commonQuery();
  return `/api/sheet?${query}`;
}

let sheet = null;

// True when the answer came and is the current state's.
async function loadDestinations() {
  const address = sheetAddress();
  let answer;
  try {
    answer = await cachedJson(address);
  } catch (failure) {
    if (address !== sheetAddress()) return false;  // an answer to an earlier state
    sheet = null;
    $("destinations").replaceChildren();
    reportFailure(failure);
    return false;
  }
  if (address !== sheetAddress()) return false;
  sheet = answer;
  showDestinations();
  return true;
}

function showDestinations() {
  if (!sheet) return;
  const list = $("destinations");
  list.replaceChildren();
  sheet.destinations.forEach((destination, index) => {
    const item = document.createElement("li");
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.number = String(index + 1);
    button.textContent = destination.dest;
    if (state.to === String(index + 1)) button.setAttribute("aria-current", "true");
    button.addEventListener("click", () => {
      state.to = String(index + 1);
      remember(true);
      showDestinations();
      showPoint();
    });
    const muf = document.createElement("span");
    muf.className = "muf";
    muf.textContent = `${destination.hours[state.hour].muf_mhz.toFixed(1)} MHz`;
    item.append(button, muf);
    list.append(item);
  });
}

// --- The point: its figures, chart and bands ------------------------------------

function pointQuery() {
  const query = commonQuery();
  query.set("to", state.to);
  return query;
}

let path = null;
let bands = null;

async function showPoint() {
  if (!state.to) {
    path = null;
    bands = null;
    showPointFigures();
    return;
  }
  const query = pointQuery();
  const withFot = new URLSearchParams(query);
  withFot.set("fot", "true");
  // Answers that come back after the state has changed again are an
  // earlier state's: they neither replace the point nor raise its message.
  const current = () => pointQuery().toString() === query.toString();
  try {
    const answers = await Promise.all([cachedJson(`/api/path?${withFot}`), cachedJson(`/api/bands?${query}`)]);
    if (!current()) return;
    [path, bands] = answers;
  } catch (failure) {
    if (!current()) return;
    path = null;
    bands = null;
    reportFailure(failure);
  }
  showPointFigures();
}

function showPointFigures() {
  showPointText();
  showChart();
  showBands();
}

function definition(list, term, value) {
  const dt = document.createElement("dt");
  dt.textContent = term;
  const dd = document.createElement("dd");
  dd.textContent = value;
  list.append(dt, dd);
}

function showPointText() {
  const point = $("point");
  point.replaceChildren();
  if (!path) {
    point.textContent = "No point picked: click on the map or on a destination.";
    return;
  }
  const list = document.createElement("dl");
  const to = path.to;
  const name = to.label && to.label !== "Receiver" ? to.label : state.to;
  definition(list, "To", name);
  definition(list, "Locator", gridLocator(to.lat, to.lon));
  definition(list, "Coordinates", `${to.lat.toFixed(2)}, ${to.lon.toFixed(2)}`);
  definition(list, "Range", `${Math.round(path.range.km)} km (${Math.round(path.range.miles)} miles)`);
  definition(list, "Bearing", `${path.bearing_deg.toFixed(1)}°`);
  const hour = path.hours[state.hour];
  definition(list, `At ${two(state.hour)} UTC`, `MUF ${hour.muf_mhz.toFixed(1)} MHz` +
    (hour.fot_mhz !== undefined ? `, FOT ${hour.fot_mhz.toFixed(1)} MHz` : ""));
  point.append(list);
}

const SVG = "http://www.w3.org/2000/svg";

function svgElement(name, attributes, text) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  if (text !== undefined) element.textContent = text;
  return element;
}

// The MUF and the FOT over the day, the chosen hour marked: drawn from the
// same JSON as /api/path gives, each hour's point carrying its value.
function showChart() {
  const chart = $("chart");
  chart.replaceChildren();
  if (!path) {
    chart.setAttribute("aria-label", "No chart: no point picked");
    return;
  }
  const left = 48;
  const right = 628;
  const top = 16;
  const bottom = 262;
  const highest = Math.max(...path.hours.map((hour) => hour.muf_mhz));
  const scaleTop = Math.max(5, Math.ceil(highest / 5) * 5);
  const x = (hour) => left + ((right - left) * hour) / (HOURS - 1);
  const y = (mhz) => bottom - ((bottom - top) * mhz) / scaleTop;
  const step = scaleTop > 30 ? 10 : 5;
  for (let mhz = 0; mhz <= scaleTop; mhz += step) {
    chart.append(svgElement("line", { class: "grid", x1: left, x2: right, y1: y(mhz), y2: y(mhz) }));
    chart.append(svgElement("text", { x: left - 6, y: y(mhz) + 4, "text-anchor": "end" }, String(mhz)));
  }
  for (let hour = 0; hour < HOURS; hour += 3) {
    chart.append(svgElement("text", { x: x(hour), y: bottom + 16, "text-anchor": "middle" }, two(hour)));
  }
  chart.append(svgElement("text", { x: (left + right) / 2, y: bottom + 32, "text-anchor": "middle" }, "UTC hour"));
  chart.append(svgElement("text", { x: 12, y: (top + bottom) / 2, "text-anchor": "middle",
    transform: `rotate(-90 12 ${(top + bottom) / 2})` }, "MHz"));
  chart.append(svgElement("polyline", { class: "axis", points: `${left},${top} ${left},${bottom} ${right},${bottom}` }));
  const line = (key) => path.hours.map((hour) => `${x(hour.utc)},${y(hour[key])}`).join(" ");
  if (path.hours[0].fot_mhz !== undefined) chart.append(svgElement("polyline", { class: "fot", points: line("fot_mhz") }));
  chart.append(svgElement("polyline", { class: "muf", points: line("muf_mhz") }));
  for (const hour of path.hours) {
    chart.append(svgElement("circle", { class: "muf-point", cx: x(hour.utc), cy: y(hour.muf_mhz), r: 2.5,
      fill: "#0b5cad", "data-hour": hour.utc, "data-muf": hour.muf_mhz }));
  }
  const now = path.hours[state.hour];
  chart.append(svgElement("line", { class: "now", x1: x(state.hour), x2: x(state.hour), y1: top, y2: bottom,
    "data-hour": state.hour }));
  chart.append(svgElement("circle", { class: "now-dot", cx: x(state.hour), cy: y(now.muf_mhz), r: 5 }));
  chart.append(svgElement("text", { class: "key", x: right - 4, y: top + 4, "text-anchor": "end" },
    "MUF solid, FOT dashed"));
  chart.setAttribute("aria-label", `The MUF over the day to ${state.to}, from ` +
    `${Math.min(...path.hours.map((hour) => hour.muf_mhz)).toFixed(1)} to ${highest.toFixed(1)} MHz; ` +
    `at ${two(state.hour)} UTC ${now.muf_mhz.toFixed(1)} MHz`);
}

function showBands() {
  const table = $("bands");
  for (const part of table.querySelectorAll("thead, tbody")) part.remove();
  if (!bands) return;
  const head = document.createElement("thead");
  const heading = document.createElement("tr");
  const corner = document.createElement("th");
  corner.scope = "col";
  corner.textContent = "Band";
  heading.append(corner);
  for (let hour = 0; hour < HOURS; ++hour) {
    const cell = document.createElement("th");
    cell.scope = "col";
    cell.textContent = two(hour);
    if (hour === state.hour) cell.className = "now";
    heading.append(cell);
  }
  head.append(heading);
  const body = document.createElement("tbody");
  for (const band of bands.bands) {
    const row = document.createElement("tr");
    row.dataset.band = String(band.band_m);
    const name = document.createElement("th");
    name.scope = "row";
    name.textContent = `${band.band_m} m`;
    row.append(name);
    for (const hour of band.hours) {
      const cell = document.createElement("td");
      const level = hour.good ? "good" : hour.open ? "open" : "closed";
      cell.className = level + (hour.utc === state.hour ? " now" : "");
      cell.dataset.state = level;
      cell.textContent = hour.good ? "g" : hour.open ? "o" : "";
      cell.title = `${band.band_m} m at ${two(hour.utc)} UTC: ${level}`;
      row.append(cell);
    }
    body.append(row);
  }
  table.append(head, body);
}

// --- Putting it together --------------------------------------------------------

// The destinations' answer takes every typed value, so it comes first: the
// map, its day of pictures and the point follow only once it is accepted,
// and a refused value costs one request, not one for each picture.
let accepted = false;

async function showAll() {
  clearMessages();
  showHour();
  accepted = false;
  if (!(await loadDestinations())) {
    if (sheet === null) showNoMap();
    return;
  }
  accepted = true;
  showMap();
  prefetchDay();
  showPoint();
}

function showNoMap() {
  $("map").removeAttribute("src");
  $("map").hidden = true;
  $("map-caption").textContent = "No map: a choice above is refused.";
  path = null;
  bands = null;
  showPointFigures();
}

// Only the hour moved: the answers stay, their hour's marks move.
function showHourChange() {
  showHour();
  if (accepted) showMap();
  showDestinations();
  showPointFigures();
}

function readFields() {
  // The date shown for want of one stays unnamed in the address, as today.
  const date = $("date").value;
  state.date = !state.date && date === todayText() ? "" : date;
  state.ssn = $("ssn").value.trim();
  state.sfi = $("sfi").value.trim();
  state.band = $("band").value;
  state.projection = $("projection").value;
  state.long_path = $("long-path").checked ? "true" : "";
  state.from = $("from").value.trim();
}

let player = null;

function stopPlaying() {
  if (player === null) return;
  window.clearTimeout(player);
  player = null;
  $("play").setAttribute("aria-pressed", "false");
  $("play").textContent = "Play";
  remember(false);
}

async function playStep() {
  state.hour = (state.hour + 1) % HOURS;
  $("hour").value = String(state.hour);
  showHourChange();
  await $("map").decode().catch(() => {});
  if (player !== null) player = window.setTimeout(playStep, PLAY_STEP_MS);
}

function startPlaying() {
  prefetchDay();
  $("play").setAttribute("aria-pressed", "true");
  $("play").textContent = "Stop";
  player = window.setTimeout(playStep, PLAY_STEP_MS);
}

function listen() {
  // SSN and SFI are one choice: the one typed last counts.
  $("ssn").addEventListener("input", () => { $("sfi").value = ""; });
  $("sfi").addEventListener("input", () => { $("ssn").value = ""; });
  $("choices").addEventListener("change", () => {
    readFields();
    remember(true);
    showAll();
  });
  $("choices").addEventListener("submit", (event) => event.preventDefault());
  // The picture and the address follow the slider as it moves, the
  // address in place; once it settles, the hour where it stopped is one new
  // step of the history, after the hour it started from.
  let sliding = null;
  let hourBefore = state.hour;
  $("hour").addEventListener("input", () => {
    if (sliding === null) hourBefore = state.hour;
    window.clearTimeout(sliding);
    state.hour = Number($("hour").value);
    remember(false);
    showHourChange();
    sliding = window.setTimeout(() => {
      sliding = null;
      if (state.hour === hourBefore) return;
      remember(false, { ...state, hour: hourBefore });
      remember(true);
    }, SLIDER_REST_MS);
  });
  $("play").addEventListener("click", () => (player === null ? startPlaying() : stopPlaying()));
  $("map").addEventListener("click", pickOnMap);
  $("map").addEventListener("error", explainMapFailure);
  window.addEventListener("popstate", () => {
    stopPlaying();
    state = readState();
    showState();
    showAll();
  });
  let resizing = null;
  window.addEventListener("resize", () => {
    window.clearTimeout(resizing);
    resizing = window.setTimeout(showMap, 200);
  });
}

showState();
listen();
loadStations();
// Every answer depends on the solar activity: the default's first.
loadDefaultSolar().then(() => {
  showState();
  showAll();
});
