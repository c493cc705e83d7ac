// Plays the web build in Debian's headless Chromium on a phone-sized touch
// screen and checks what the game publishes on window.lumpStatus (the keys are
// listed in docs/web.md).
//   node tests/web/browser_test.mjs [BUILD_DIR]     (default build-web)
// Leaves BUILD_DIR/screenshot.png. Exits non-zero when a check fails.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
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

function parseTouchCounts(text) {
  const [, downs, moves, ups] = /down (\d+) moves (\d+) up (\d+)/.exec(text) || [];
  return { downs: Number(downs), moves: Number(moves), ups: Number(ups) };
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

// ---- the checks, in order; each gets the session of its page ----------------

// The real game. It has no picture or pointer in the page yet (docs/web.md).
const gameChecks = [
  ["the game loads its scene and runs frames", async ({ page }) => {
    await waitForStatus(page, "state", "Running", "running state");
  }],
  ["prefs in local storage survive a reload", async (session) => {
    const { page } = session;
    const stored = '{\n\t"SAVE_DATA_KEY": "{}"\n}\n';
    await storageSet(page, "lump.prefs", stored);
    await reloadAndWaitForGame(session);
    if (session.consoleLines.some((line) => line.includes("lump.prefs")))
      throw new Error(`the game complained about its prefs:\n  ${session.consoleLines.join("\n  ")}`);
    const after = await storageGet(page, "lump.prefs");
    if (after !== stored) throw new Error(`lump.prefs is ${JSON.stringify(after)} after the reload`);
  }],
  ["broken prefs are moved aside, not lost", async (session) => {
    const { page } = session;
    await storageSet(page, "lump.prefs", "not a prefs text");
    await reloadAndWaitForGame(session);
    const aside = await storageGet(page, "lump.prefs.corrupt-1");
    if (aside !== "not a prefs text") throw new Error(`lump.prefs.corrupt-1 is ${JSON.stringify(aside)}`);
    if (!session.consoleLines.some((line) => line.includes("moved it to lump.prefs.corrupt-1")))
      throw new Error("no warning about the broken prefs in the console");
  }],
];

// The browser chain the game will use for its picture and touch (smoke page).
const smokeChecks = [
  ["WebGL2 starts", async ({ page }) => {
    await waitForStatus(page, "webgl", "2", "WebGL2 context");
  }],
  ["the smoke page runs frames", async ({ page }) => {
    await waitForStatus(page, "state", "Running", "running state");
    await waitForStatus(page, "frames", (v) => Number(v) >= 30, "frame count");
  }],
  ["C++ exceptions are caught", async ({ page }) => {
    await waitForStatus(page, "exceptions", "ok", "exception check");
  }],
  ["physics steps", async ({ page }) => {
    await waitForStatus(page, "ball", (v) => Number(v) < 1, "falling ball height");
  }],
  ["a touch drag arrives as press, moves and release", async ({ page }) => {
    const drag = [[180, 500], [180, 460], [200, 420], [220, 380], [240, 340], [240, 320]];
    await touchDrag(page, drag);
    await waitForStatus(page, "touch", (v) => {
      const { downs, moves, ups } = parseTouchCounts(v);
      return downs === 1 && moves >= drag.length - 1 && ups === 1;
    }, "touch counts");
  }],
  ["screenshot", async ({ page }) => {
    await page.screenshot({ path: join(buildDir, "screenshot.png") });
  }],
];

const pages = [["lump.html", gameChecks], ["smoke.html", smokeChecks]];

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
console.log(`browser test: ${total - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
