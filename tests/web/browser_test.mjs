// Plays the web build in Debian's headless Chromium on a phone-sized touch
// screen and checks what the game publishes on window.lumpStatus (the keys are
// listed in docs/web.md).
//   node tests/web/browser_test.mjs [BUILD_DIR]     (default build-web)
// Leaves BUILD_DIR/screenshot.png. Exits non-zero when a check fails.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { get } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gunzipSync } from "node:zlib";
import { chromium } from "playwright-core";

import { serve } from "./serve.mjs";

const buildDir = process.argv[2] || "build-web";
const statusTimeoutMs = 60_000;  // SwiftShader on a small CI machine is slow to start

// ---- the page and its status -------------------------------------------------

function chromiumOnPath() {
  return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

async function openPhonePage(url, userDataDir) {
  const isRoot = process.getuid && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumOnPath(),
    headless: true,
    // The sandbox cannot start as root; everywhere else it stays on.
    chromiumSandbox: !isRoot,
    args: [
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--no-first-run",
      // WebGL on the CPU: CI machines have no GPU.
      "--enable-unsafe-swiftshader",
    ],
    viewport: { width: 360, height: 640 },
    deviceScaleFactor: 2,
    hasTouch: true,
    isMobile: true,
  });
  const page = context.pages()[0] || (await context.newPage());
  const consoleLines = [];
  page.on("console", (message) => consoleLines.push(`${message.type()}: ${message.text()}`));
  page.on("pageerror", (error) => consoleLines.push(`pageerror: ${error.message}`));
  await page.goto(url);
  return { context, page, consoleLines };
}

// Waits until window.lumpStatus[key] satisfies `accept` (a string is compared
// for equality) and returns the value; a "Failed" state ends the wait early.
async function waitForStatus(page, key, accept, what) {
  const test = typeof accept === "string" ? (value) => value === accept : accept;
  const deadline = Date.now() + statusTimeoutMs;
  let value;
  while (Date.now() < deadline) {
    const status = await page.evaluate(() => window.lumpStatus || {});
    value = status[key];
    if (value !== undefined && test(value)) return value;
    if (String(status.state).startsWith("Failed")) throw new Error(`game ${status.state}`);
    await page.waitForTimeout(100);
  }
  throw new Error(`${what}: lumpStatus.${key} is ${JSON.stringify(value)} after ${statusTimeoutMs} ms`);
}

// Waits until the page printed a console line containing `text`.
async function waitForConsole(session, text) {
  const deadline = Date.now() + statusTimeoutMs;
  while (Date.now() < deadline) {
    if (session.consoleLines.some((line) => line.includes(text))) return;
    await session.page.waitForTimeout(100);
  }
  throw new Error(`no console line with ${JSON.stringify(text)} after ${statusTimeoutMs} ms`);
}

// A one-finger drag through CSS-pixel points, sent as real touch events.
async function touchDrag(page, points) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, [x, y]) =>
    cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
  await touch("touchStart", points[0]);
  for (const point of points.slice(1)) {
    await page.waitForTimeout(20);
    await touch("touchMove", point);
  }
  await touch("touchEnd", points[points.length - 1]);
  await cdp.detach();
}

// Local storage of the page's origin, read and written from the test.
const storageGet = (page, key) => page.evaluate((k) => window.localStorage.getItem(k), key);
const storageSet = (page, key, value) =>
  page.evaluate(([k, v]) => window.localStorage.setItem(k, v), [key, value]);

async function reloadAndWaitForGame(session) {
  session.consoleLines.length = 0;
  await session.page.reload();
  await waitForStatus(session.page, "state", "Running", "running state after the reload");
}

// The game's input controller's edges, as the game shows them on its status board.
function parseInputCounts(text) {
  const [, pressed, moved, released] = /pressed (\d+) moved (\d+) released (\d+)/.exec(text) || [];
  return { pressed: Number(pressed), moved: Number(moved), released: Number(released) };
}

// Frames the page draws a second over `ms` of wall time: the game draws one
// per animation frame, and a slow frame holds the next one back.
const framesPerSecond = (page, ms) => page.evaluate((span) => new Promise((resolve) => {
  let frames = 0;
  const started = performance.now();
  const count = () => {
    frames++;
    const spent = performance.now() - started;
    if (spent < span) requestAnimationFrame(count);
    else resolve((frames * 1000) / spent);
  };
  requestAnimationFrame(count);
}), ms);

// The server's answer for `path`, asked as Chromium asks.
function fetchRaw(url) {
  return new Promise((done, fail) => {
    get(url, { headers: { "accept-encoding": "gzip, deflate, br" } }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => done({ headers: response.headers, body: Buffer.concat(chunks) }));
    }).on("error", fail);
  });
}

async function waitForPage(page, test, what) {
  const deadline = Date.now() + statusTimeoutMs;
  while (Date.now() < deadline) {
    if (await page.evaluate(test)) return;
    await page.waitForTimeout(100);
  }
  throw new Error(`${what} after ${statusTimeoutMs} ms`);
}

// ---- the checks, in order; each gets the page's session ---------------------

const playingLine = "[Main] change state - on enter: playing state";

// The save record as the game stored it: the prefs text in local storage
// holds the record's own JSON text under SAVE_DATA_KEY.
async function storedRecord(page) {
  const text = await storageGet(page, "lump.prefs");
  const record = text && JSON.parse(text).SAVE_DATA_KEY;
  if (!record) throw new Error(`no save record in local storage: lump.prefs is ${JSON.stringify(text)}`);
  return JSON.parse(record);
}

async function storeRecord(page, record) {
  const text = JSON.stringify({ SAVE_DATA_KEY: JSON.stringify(record) });
  await storageSet(page, "lump.prefs", text);
}

const checks = [
  ["WebGL2 starts", async ({ page }) => {
    await waitForStatus(page, "webgl", "2", "WebGL2 context");
  }],
  ["the game reaches its playing state", async (session) => {
    await waitForStatus(session.page, "state", "Running", "running state");
    await waitForConsole(session, playingLine);
    await waitForStatus(session.page, "frames", (v) => Number(v) >= 30, "frame count");
  }],
  ["sound waits for the first touch, and nothing errors meanwhile", async (session) => {
    await waitForStatus(session.page, "audio", "waiting for a touch", "audio before any touch");
    const audioErrors = session.consoleLines.filter(
      (line) => /^(error|pageerror)/.test(line) && /audio|Audio|OpenAL|\balc?[A-Z]\w*\(/.test(line));
    if (audioErrors.length) throw new Error(`audio errors before the first touch: ${audioErrors.join(" | ")}`);
  }],
  ["a touch drag reaches the game's input controller as press, moves and release", async ({ page }) => {
    const drag = [[180, 500], [180, 460], [200, 420], [220, 380], [240, 340], [240, 320]];
    await touchDrag(page, drag);
    // Moves inside one frame fold into one, as on a phone.
    await waitForStatus(page, "input", (v) => {
      const { pressed, moved, released } = parseInputCounts(v);
      return pressed === 1 && moved >= 1 && released === 1;
    }, "input controller counts");
  }],
  ["the canvas fills the page at the device pixel ratio and follows a rotation", async ({ page }) => {
    const canvasSize = () => page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return `${canvas.width}x${canvas.height}`;
    });
    const waitForCanvas = async (expected) => {
      const deadline = Date.now() + statusTimeoutMs;
      while ((await canvasSize()) !== expected && Date.now() < deadline) await page.waitForTimeout(100);
      const size = await canvasSize();
      if (size !== expected) throw new Error(`the canvas draws at ${size}, not ${expected}`);
    };
    await waitForCanvas("720x1280");  // 360 x 640 CSS pixels at a ratio of 2
    await page.setViewportSize({ width: 640, height: 360 });
    await waitForCanvas("1280x720");
    await page.setViewportSize({ width: 360, height: 640 });
    await waitForCanvas("720x1280");
  }],
  ["the first touch starts the sound", async ({ page }) => {
    await waitForStatus(page, "audio", "running", "audio after the touch");
    // Emscripten's OpenAL keeps its Web Audio context in the page's AL object.
    const deadline = Date.now() + statusTimeoutMs;
    let state;
    while (Date.now() < deadline) {
      state = await page.evaluate(() =>
        typeof AL === "undefined" || !AL.currentCtx ? "no OpenAL context" : AL.currentCtx.audioCtx.state);
      if (state === "running") return;
      await page.waitForTimeout(100);
    }
    throw new Error(`the Web Audio context is ${state} after the touch`);
  }],
  ["a hidden tab is silent and the sound comes back when it shows", async ({ page }) => {
    const audioStateAfter = async (hidden) => {
      await page.evaluate((h) => {
        Object.defineProperty(document, "hidden", { value: h, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
      await page.waitForTimeout(300);
      return page.evaluate(() => AL.currentCtx.audioCtx.state);
    };
    const hiddenState = await audioStateAfter(true);
    const shownState = await audioStateAfter(false);
    if (hiddenState !== "suspended" || shownState !== "running")
      throw new Error(`hidden: ${hiddenState}, shown again: ${shownState}`);
  }],
  ["the crowd walks on the stage (screenshot)", async ({ page }) => {
    const crowd = await waitForStatus(page, "crowd", (v) => /^Human [1-9]/.test(v), "the crowd");
    const before = await page.screenshot();
    await page.waitForTimeout(500);
    const after = await page.screenshot({ path: join(buildDir, "screenshot.png") });
    if (before.equals(after)) throw new Error(`the picture stood still for half a second (${crowd})`);
  }],
  ["the save record is stored at once and survives a reload", async (session) => {
    const { page } = session;
    // The drag before may already have caught something and been paid for it.
    const fresh = await storedRecord(page);
    if (fresh.LevelIndex !== 0 || !(fresh.MoneyBalance >= 0) || fresh.SizeUpLumpCurrentLevel !== 1)
      throw new Error(`first start stored ${JSON.stringify(fresh)}`);
    // More money than the page has earned, put into the stored record.
    await storeRecord(page, { ...fresh, MoneyBalance: 250 });
    await reloadAndWaitForGame(session);
    await waitForConsole(session, "[SaveData.MoneyBalance]: 250");
    await waitForConsole(session, playingLine);
    // Kept, and only ever more by what the idle lump happens to catch.
    const after = await storedRecord(page);
    if (!(after.MoneyBalance >= 250)) throw new Error(`after the reload the record is ${JSON.stringify(after)}`);
  }],
  ["broken prefs are moved aside, not lost", async (session) => {
    const { page } = session;
    await storageSet(page, "lump.prefs", "not a prefs text");
    await reloadAndWaitForGame(session);
    const aside = await storageGet(page, "lump.prefs.corrupt-1");
    if (aside !== "not a prefs text") throw new Error(`lump.prefs.corrupt-1 is ${JSON.stringify(aside)}`);
    await waitForConsole(session, "moved it to lump.prefs.corrupt-1");
    const fresh = await storedRecord(page);
    if (fresh.MoneyBalance !== 0) throw new Error(`the new record is ${JSON.stringify(fresh)}`);
  }],
  ["a second tab says the progress is in use and saves nothing", async ({ page }) => {
    const before = await storageGet(page, "lump.prefs");
    const second = await page.context().newPage();
    try {
      await second.goto(page.url());
      const state = await second.waitForFunction(
        () => window.lumpStatus && String(window.lumpStatus.state).startsWith("Failed"), null,
        { timeout: statusTimeoutMs });
      const text = await state.jsonValue();
      const shown = await second.evaluate(() => window.lumpStatus.state);
      if (!text || shown !== "Failed: the progress is in use by another run of the game (another tab)")
        throw new Error(`the second tab's state is ${JSON.stringify(shown)}`);
      await second.waitForTimeout(1000);
      const after = await storageGet(page, "lump.prefs");
      if (after !== before) throw new Error(`the second tab changed lump.prefs to ${JSON.stringify(after)}`);
    } finally {
      await second.close();
    }
  }],
  // The installable app, checked once the game has played a while (the
  // checks above count on a young game: money, first touches).
  ["the page's files come gzipped, with their types", async ({ page }) => {
    const expected = { "lump.html": "text/html", "lump.js": "text/javascript",
                       "lump.wasm": "application/wasm", "lump.data": "application/octet-stream",
                       "manifest.webmanifest": "application/manifest+json" };
    const sizes = [];
    for (const [file, type] of Object.entries(expected)) {
      const { headers, body } = await fetchRaw(new URL(file, page.url()).href);
      if (headers["content-encoding"] !== "gzip" || !/accept-encoding/i.test(headers.vary || "") ||
          !String(headers["content-type"]).startsWith(type))
        throw new Error(`${file}: ${JSON.stringify(headers)}`);
      const original = readFileSync(join(buildDir, file));
      if (!gunzipSync(body).equals(original)) throw new Error(`${file}: unzips to other bytes`);
      sizes.push(`${file} ${original.length} -> ${body.length}`);
    }
    console.log(`  sent: ${sizes.join(", ")}`);
  }],
  ["the service worker controls the page after the first load", async ({ page }) => {
    await waitForPage(page, () => navigator.serviceWorker.controller !== null,
                      "no service worker controls the page");
    const caches = await page.evaluate(() => caches.keys());
    if (caches.length !== 1 || !/^lump-[0-9a-f]{16}$/.test(caches[0]))
      throw new Error(`caches: ${JSON.stringify(caches)}`);
  }],
  ["with the network off, a reload reaches the playing state", async (session) => {
    await session.context.setOffline(true);
    try {
      await reloadAndWaitForGame(session);
      await waitForConsole(session, playingLine);
      await waitForStatus(session.page, "frames", (v) => Number(v) >= 30, "frame count offline");
    } finally {
      await session.context.setOffline(false);
    }
  }],
  // Level 3's crowd of 1200 against level 1's 60, in one run: the aim is at
  // least half of level 1's rate (culled, thinned with distance, shadows from
  // the cheapest level). A frame rate is a measurement, not a pass or fail: it
  // moves with whatever else the machine runs, so the check prints it and only
  // fails when level 3 draws nothing.
  ["level 1's and level 3's frame rates are measured in one run", async (session) => {
    const { page } = session;
    const fresh = await storedRecord(page);
    const fpsAt = async (levelIndex) => {
      await storeRecord(page, { ...fresh, LevelIndex: levelIndex });
      await reloadAndWaitForGame(session);
      await waitForStatus(page, "level", `Level${levelIndex + 1} state: Playing`, "the level playing");
      await page.waitForTimeout(3000);  // past the crowd's first spawning
      const fps = await framesPerSecond(page, 6000);
      const status = await page.evaluate(() => window.lumpStatus);
      console.log(`  level ${levelIndex + 1}: ${fps.toFixed(1)} fps (crowd: ${status.crowd}; render: ${status.render})`);
      return fps;
    };
    const level1 = await fpsAt(0);
    const level3 = await fpsAt(2);
    console.log(`  fps: level 1 ${level1.toFixed(1)} level 3 ${level3.toFixed(1)}` +
      ` (level 3 at ${(level3 / level1).toFixed(2)} of level 1; the aim is 0.5)`);
    await storeRecord(page, fresh);
    if (!(level3 > 0)) throw new Error("level 3 drew no frame in 6 s");
  }],
  // The renderer's own test scene, drawn the same in every build.
  ["the render test scene draws", async ({ page }) => {
    await page.goto(page.url().replace(/\?.*$/, "") + "?arg=--scene&arg=scenes/RenderTest");
    await waitForStatus(page, "state", "Running", "running state");
    await waitForStatus(page, "frames", (v) => Number(v) >= 30, "frame count");
    await page.screenshot({ path: join(buildDir, "screenshot-render-test.png") });
  }],
];

const pages = [["lump.html", checks]];

// ---- running them -----------------------------------------------------------

const server = await serve(buildDir);
const origin = `http://127.0.0.1:${server.address().port}`;
let failed = 0;
for (const [pageName, checks] of pages) {
  const userDataDir = mkdtempSync(join(tmpdir(), "lump-chromium-"));
  let session;
  let pageFailed = 0;
  try {
    session = await openPhonePage(`${origin}/${pageName}`, userDataDir);
    for (const [name, check] of checks) {
      const started = Date.now();
      try {
        await check(session);
        console.log(`PASS ${pageName}: ${name} (${Date.now() - started} ms)`);
      } catch (error) {
        pageFailed++;
        console.log(`FAIL ${pageName}: ${name}: ${error.message}`);
      }
    }
  } catch (error) {
    pageFailed++;
    console.log(`FAIL ${pageName}: starting Chromium: ${error.message}`);
  } finally {
    if (pageFailed && session) console.log(["page console:", ...session.consoleLines].join("\n  "));
    await session?.context.close();
    rmSync(userDataDir, { recursive: true, force: true });
  }
  failed += pageFailed;
}
server.close();
const total = pages.reduce((n, [, checks]) => n + checks.length, 0);
console.log(`browser: ${total - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
