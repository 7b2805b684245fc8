// Reads back the packages that 网页包.zq exported: three files each, UTF-8 without a byte-order
// mark, line feeds only, a data file that a JavaScript engine runs, and the scene values expected.
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");
const assert = require("assert");

const root = process.argv[2];
const page = fs.readFileSync(process.argv[3]);

function load(name) {
  const dir = path.join(root, name);
  assert.deepStrictEqual(fs.readdirSync(dir).sort(), ["场景数据.js", "网页播放器.html", "部署说明.txt"].sort(), name);
  for (const f of fs.readdirSync(dir)) {
    const b = fs.readFileSync(path.join(dir, f));
    assert.ok(!(b[0] === 0xef && b[1] === 0xbb && b[2] === 0xbf), `${name}/${f}: byte-order mark`);
    assert.ok(!b.includes(13), `${name}/${f}: carriage return`);
    assert.strictEqual(b.toString("utf8"), new TextDecoder("utf-8", { fatal: true }).decode(b));
  }
  assert.ok(fs.readFileSync(path.join(dir, "网页播放器.html")).equals(page), `${name}: page differs`);
  const ctx = { window: {} };
  vm.runInNewContext(fs.readFileSync(path.join(dir, "场景数据.js"), "utf8"), ctx);
  const S = ctx.window.__ZQ_SCENE;
  assert.ok(S, `${name}: no scene`);
  assert.strictEqual(S.version, "ZQ-WebExport-1.0");
  const n = S.stats.triangleCount;
  assert.strictEqual(S.triangles.pos.length, 9 * n);
  assert.strictEqual(S.triangles.nrm.length, 9 * n);
  assert.strictEqual(S.triangles.mat.length, n);
  return S;
}

function near(a, b, tol, what) {
  assert.ok(Math.abs(a - b) <= tol, `${what}: ${a} is not ${b}`);
}

function bounds(S) {
  const lo = [Infinity, Infinity, Infinity], hi = [-Infinity, -Infinity, -Infinity];
  S.triangles.pos.forEach((v, i) => {
    lo[i % 3] = Math.min(lo[i % 3], v);
    hi[i % 3] = Math.max(hi[i % 3], v);
  });
  return { lo, hi, mid: lo.map((v, i) => (v + hi[i]) / 2) };
}

// The dropped sphere lies at rest on the ground: centre at y = 10.
let S = load("落球");
let b = bounds(S);
near(b.mid[1], 10, 0.01, "sphere centre");
near(b.lo[1], 0, 0.01, "sphere bottom");
near(S.orbit.target[1], 10, 0.01, "orbit target");
assert.strictEqual(S.title, "ZQ 3D仿真网页演示");
assert.strictEqual(S.pointLights.length, 4);

// The tween ended at x = 100.
S = load("缓动");
b = bounds(S);
near(b.mid[0], 100, 1e-6, "tween end");
assert.strictEqual(S.stats.triangleCount, 12);
assert.strictEqual(JSON.stringify(S.materials[0].color), "[0,1,0]");

// The bone turned 90° about z carries the box from (0, 50, 0) to (-50, 0, 0), turned with it.
S = load("骨骼");
b = bounds(S);
near(b.mid[0], -50, 0.01, "bone x");
near(b.mid[1], 0, 0.01, "bone y");

// A 256 × 256 bake: the map's bytes, the top face at depth distance/2 − 50 under a light going down.
S = load("烘焙");
assert.strictEqual(S.shadow.enabled, true);
assert.strictEqual(S.shadow.resolution, 256);
const depth = Buffer.from(S.shadowData, "base64");
assert.strictEqual(depth.length, 256 * 256 * 2);
const c = (128 * 256 + 128) * 2;
const v = depth[c] * 256 + depth[c + 1];
near(v / 65535 * S.shadow.distance, S.shadow.distance / 2 - 50, 0.05, "centre texel depth");
assert.strictEqual(depth[0] * 256 + depth[1], 0, "corner texel is empty");

// The crafted title is data, shown literally.
S = load("标题");
assert.strictEqual(S.title, "甲\"乙\\丙</script>\n丁");
const raw = fs.readFileSync(path.join(root, "标题", "场景数据.js"), "utf8");
assert.ok(!raw.includes("</script>"), "closing tag written raw");

assert.ok(!fs.existsSync(path.join(root, "无", "场景数据.js")));
console.log("ok");
