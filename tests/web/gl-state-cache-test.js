// src/Engine/Render/GlStateCache.js over a stand-in WebGL 2 context that counts what reaches it:
// answers must be what the last call set, queries after the first must not reach the context, and
// a box WebGL would refuse or clamp, a lost context or an unkept parameter must ask it again.
// usage: node gl-state-cache-test.js (exits 1 with the failed checks)
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const E = {
  VIEWPORT: 0x0ba2, SCISSOR_BOX: 0x0c10, MAX_VIEWPORT_DIMS: 0x0d3a, ACTIVE_TEXTURE: 0x84e0, TEXTURE0: 0x84c0,
  BLEND_SRC_RGB: 0x80c9, BLEND_DST_RGB: 0x80c8, BLEND_SRC_ALPHA: 0x80cb, BLEND_DST_ALPHA: 0x80ca,
  BLEND_EQUATION_RGB: 0x8009, BLEND_EQUATION_ALPHA: 0x883d, CURRENT_PROGRAM: 0x8b8d,
  ONE: 1, ZERO: 0, SRC_ALPHA: 0x0302, ONE_MINUS_SRC_ALPHA: 0x0303, FUNC_ADD: 0x8006, FUNC_SUBTRACT: 0x800a,
};

// The real context's state as the GPU process holds it, and how often it was asked.
class FakeContext {
  constructor() {
    this.asked = 0;
    this.listeners = {};
    this.canvas = { addEventListener: (name, f) => { this.listeners[name] = f; } };
    this.reset();
  }
  reset() {
    this.state = {
      [E.VIEWPORT]: [0, 0, 300, 150], [E.SCISSOR_BOX]: [0, 0, 300, 150], [E.ACTIVE_TEXTURE]: E.TEXTURE0,
      [E.BLEND_SRC_RGB]: E.ONE, [E.BLEND_DST_RGB]: E.ZERO, [E.BLEND_SRC_ALPHA]: E.ONE, [E.BLEND_DST_ALPHA]: E.ZERO,
      [E.BLEND_EQUATION_RGB]: E.FUNC_ADD, [E.BLEND_EQUATION_ALPHA]: E.FUNC_ADD, [E.CURRENT_PROGRAM]: null,
      [E.MAX_VIEWPORT_DIMS]: [4096, 4096],
    };
  }
  getParameter(name) {
    this.asked++;
    const v = this.state[name];
    return Array.isArray(v) ? new Int32Array(v) : v;
  }
  clampBox(a, max) { return [a[0], a[1], Math.min(a[2], max[0]), Math.min(a[3], max[1])]; }
  viewport(...a) { if (a[2] >= 0 && a[3] >= 0) this.state[E.VIEWPORT] = this.clampBox(a, this.state[E.MAX_VIEWPORT_DIMS]); }
  scissor(...a) { if (a[2] >= 0 && a[3] >= 0) this.state[E.SCISSOR_BOX] = a; }
  blendFunc(s, d) { this.blendFuncSeparate(s, d, s, d); }
  blendFuncSeparate(sr, dr, sa, da) {
    Object.assign(this.state, { [E.BLEND_SRC_RGB]: sr, [E.BLEND_DST_RGB]: dr, [E.BLEND_SRC_ALPHA]: sa, [E.BLEND_DST_ALPHA]: da });
  }
  blendEquation(m) { this.blendEquationSeparate(m, m); }
  blendEquationSeparate(r, a) { Object.assign(this.state, { [E.BLEND_EQUATION_RGB]: r, [E.BLEND_EQUATION_ALPHA]: a }); }
  activeTexture(t) { if (t >= E.TEXTURE0 && t < E.TEXTURE0 + 32) this.state[E.ACTIVE_TEXTURE] = t; }
}
Object.assign(FakeContext, E);

const sandbox = { WebGL2RenderingContext: FakeContext, Int32Array, WeakMap, Map };
vm.runInNewContext(
  fs.readFileSync(path.join(__dirname, '../../src/Engine/Render/GlStateCache.js'), 'utf8'), sandbox);

const failures = [];
const text = (v) => JSON.stringify(v instanceof Int32Array ? Array.from(v) : v);
function check(what, got, want) {
  if (text(got) !== text(want)) failures.push(`${what}: got ${text(got)}, want ${text(want)}`);
}
const all = [E.VIEWPORT, E.SCISSOR_BOX, E.ACTIVE_TEXTURE, E.BLEND_SRC_RGB, E.BLEND_DST_RGB, E.BLEND_SRC_ALPHA,
  E.BLEND_DST_ALPHA, E.BLEND_EQUATION_RGB, E.BLEND_EQUATION_ALPHA];
// What the context holds, as WebGL hands it out (whole numbers), without asking it.
const held = (gl, name) => (Array.isArray(gl.state[name]) ? new Int32Array(gl.state[name]) : gl.state[name]);
// Each kept parameter answers as the context would, whatever calls came before.
function agrees(gl, what) {
  for (const name of all) check(`${what}, 0x${name.toString(16)}`, gl.getParameter(name), held(gl, name));
}

{
  const gl = new FakeContext();
  agrees(gl, 'first queries');
  const first = gl.asked;
  check('the first query of each kept value asks the context', first, all.length);
  const before = gl.asked;
  // A frame of the UI's backend: read everything, set its own, put everything back.
  for (let frame = 0; frame < 3; frame++) {
    const saved = all.map((n) => gl.getParameter(n));
    gl.viewport(0, 0, 540, 960);
    gl.scissor(10, 20, 100, 200);
    gl.blendEquation(E.FUNC_SUBTRACT);
    gl.blendFuncSeparate(E.SRC_ALPHA, E.ONE_MINUS_SRC_ALPHA, E.ONE, E.ONE_MINUS_SRC_ALPHA);
    gl.activeTexture(E.TEXTURE0 + 3);
    agrees(gl, `frame ${frame}, the UI's state`);
    gl.viewport(...saved[0]);
    gl.scissor(...saved[1]);
    gl.activeTexture(saved[2]);
    gl.blendFuncSeparate(saved[3], saved[4], saved[5], saved[6]);
    gl.blendEquationSeparate(saved[7], saved[8]);
  }
  check('later queries do not ask the context (beyond one look at the largest viewport)', gl.asked - before, 1);
  gl.blendFunc(E.SRC_ALPHA, E.ONE);
  agrees(gl, 'after blendFunc');
  const box = gl.getParameter(E.VIEWPORT);
  box[2] = 1;
  check('a box handed out cannot change what is kept', gl.getParameter(E.VIEWPORT), held(gl, E.VIEWPORT));
  check('an unkept parameter always asks', (() => { const n = gl.asked; gl.getParameter(E.CURRENT_PROGRAM); return gl.asked - n; })(), 1);

  // Refused and clamped boxes, and a texture unit out of range.
  for (const [call, args] of [['viewport', [0, 0, 9000, 10]], ['scissor', [0, 0, -1, 5]], ['viewport', [0, 0, 1.5, 2]],
    ['activeTexture', [0]]]) {
    gl[call](...args);
    agrees(gl, `after ${call}(${args})`);
  }

  // A lost context comes back with its defaults.
  gl.reset();
  gl.listeners.webglcontextlost();
  agrees(gl, 'after the context was lost');
}

if (failures.length) {
  console.error(`gl-state-cache-test: ${failures.length} failed:\n  ${failures.join('\n  ')}`);
  process.exit(1);
}
console.log('gl-state-cache-test: the kept drawing state answers as the context would');
