// Opens exported packages in headless Chromium (the system's) and checks the player page: it loads
// without console or page errors, draws the scene (vertex count, no WebGL errors, a centre pixel
// unlike the background), shows the HUD, turns with a drag, stops zooming in at 0.15 of the
// radius, shows a crafted title literally, and alone shows the missing-data message.
//   node 播放器检查.js WORK_DIR   (WORK_DIR holds the packages 缓动 and 标题 of 网页包.zq)
"use strict";
const fs = require("fs");
const path = require("path");
const assert = require("assert");
const { chromium } = require("playwright-core");

const work = process.argv[2];
const browserPath = process.env.ZQ_CHROMIUM || "/usr/bin/chromium";

async function open(browser, dir) {
  const page = await browser.newPage({ viewport: { width: 640, height: 480 } });
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push("console: " + m.text()); });
  page.on("pageerror", (e) => problems.push("page: " + e.message));
  await page.goto("file://" + path.resolve(dir, "网页播放器.html"));
  return { page, problems };
}

// Pixels of the drawn frame, read in an animation frame after the page's own.
function readPixels(page, points) {
  return page.evaluate((pts) => new Promise((done) => {
    requestAnimationFrame(() => {
      const gl = window.__ZQ.gl;
      const out = pts.map(([x, y]) => {
        const px = new Uint8Array(4);
        gl.readPixels(x, gl.drawingBufferHeight - 1 - y, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
        return Array.from(px);
      });
      done(out);
    });
  }), points);
}

async function frames(page, n) {
  for (let i = 0; i < n; i++) await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
}

(async () => {
  const browser = await chromium.launch({
    executablePath: browserPath,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", "--allow-file-access-from-files"],
  });
  try {
    // The tween's package: a green box at x = 100.
    let { page, problems } = await open(browser, path.join(work, "缓动"));
    await page.waitForFunction(() => window.__ZQ_DBG !== undefined, null, { timeout: 20000 });
    await page.waitForFunction(() => / FPS$/.test(document.getElementById("hud").textContent), null, { timeout: 20000 });
    const info = await page.evaluate(() => ({
      count: window.__ZQ_SCENE.stats.triangleCount,
      vertices: window.__ZQ.vertexCount,
      errors: window.__ZQ_DBG.errors,
      panel: getComputedStyle(document.getElementById("err")).display,
      hud: document.getElementById("hud").textContent,
      target: window.__ZQ_SCENE.orbit.target,
      radius: window.__ZQ_SCENE.orbit.radius,
    }));
    assert.strictEqual(info.vertices, 3 * info.count);
    assert.ok(/^0(,0)*$/.test(info.errors), "WebGL errors: " + info.errors);
    assert.strictEqual(info.panel, "none");
    assert.ok(info.hud.startsWith("ZQ 3D仿真网页演示  ·  三角形 12  ·  "), info.hud);
    assert.ok(info.hud.endsWith(" FPS"), info.hud);
    const [centre, corner] = await readPixels(page, [[320, 240], [5, 5]]);
    const diff = centre.slice(0, 3).reduce((s, v, i) => s + Math.abs(v - corner[i]), 0);
    assert.ok(diff > 30, `centre ${centre} like the background ${corner}`);

    // A drag moves the eye.
    const eye0 = await page.evaluate(() => window.__ZQ_DBG.eye.slice());
    await page.mouse.move(320, 240);
    await page.mouse.down();
    await page.mouse.move(420, 260, { steps: 5 });
    await page.mouse.up();
    await frames(page, 2);
    const eye1 = await page.evaluate(() => window.__ZQ_DBG.eye.slice());
    assert.ok(Math.abs(eye1[0] - eye0[0]) + Math.abs(eye1[2] - eye0[2]) > 1, `eye did not move: ${eye0} ${eye1}`);

    // Wheel in far: the radius stops at 0.15 of the starting one.
    for (let i = 0; i < 20; i++) await page.mouse.wheel(0, -1000);
    await frames(page, 2);
    const eye2 = await page.evaluate(() => window.__ZQ_DBG.eye.slice());
    const d = Math.hypot(eye2[0] - info.target[0], eye2[1] - info.target[1], eye2[2] - info.target[2]);
    assert.ok(Math.abs(d - 0.15 * info.radius) < 1e-3 * info.radius, `radius ${d}, start ${info.radius}`);
    assert.deepStrictEqual(problems, []);
    await page.close();

    // The crafted title shows literally.
    ({ page, problems } = await open(browser, path.join(work, "标题")));
    await page.waitForFunction(() => window.__ZQ_DBG !== undefined, null, { timeout: 20000 });
    const hud = await page.evaluate(() => document.getElementById("hud").textContent);
    assert.ok(hud.startsWith("甲\"乙\\丙</script>\n丁  ·  三角形 12"), hud);
    assert.strictEqual(await page.title(), "ZQ 3D仿真网页演示");
    assert.deepStrictEqual(problems, []);
    await page.close();

    // The page alone.
    const alone = path.join(work, "单页");
    fs.mkdirSync(alone, { recursive: true });
    fs.copyFileSync(path.join(work, "缓动", "网页播放器.html"), path.join(alone, "网页播放器.html"));
    ({ page } = await open(browser, alone));
    await page.waitForFunction(() => getComputedStyle(document.getElementById("err")).display !== "none", null,
                               { timeout: 20000 });
    assert.strictEqual(await page.evaluate(() => document.getElementById("err").textContent),
                       "场景数据未找到:请确认 场景数据.js 与本文件在同一目录");
    await page.close();
    console.log("ok");
  } finally {
    await browser.close();
  }
})().catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
