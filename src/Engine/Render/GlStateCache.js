// WebGL answers a query of some of its drawing state (getParameter) by asking the GPU process and
// waiting for the answer. The UI's GL backend reads nine such values every frame to put them back
// when it is done, which took more than the rest of the UI's drawing (2 ms a frame in headless
// Chromium). These values change only through the calls that set them, so each context keeps what
// was last set (by calls with valid enums, as ours are) and answers from that; the first query of
// each, and the first after a box WebGL would refuse or clamp, still asks. A lost context starts
// over.
(function () {
  if (typeof WebGL2RenderingContext === 'undefined') {
    return;
  }
  var GL = WebGL2RenderingContext;
  var proto = GL.prototype;
  var known = new WeakMap(); // context -> Map(parameter -> value)
  var maxViewport = new WeakMap(); // context -> MAX_VIEWPORT_DIMS, asked once
  var kept = [GL.VIEWPORT, GL.SCISSOR_BOX, GL.BLEND_SRC_RGB, GL.BLEND_DST_RGB, GL.BLEND_SRC_ALPHA,
    GL.BLEND_DST_ALPHA, GL.BLEND_EQUATION_RGB, GL.BLEND_EQUATION_ALPHA, GL.ACTIVE_TEXTURE];

  function valuesOf(gl) {
    var values = known.get(gl);
    if (!values) {
      values = new Map();
      known.set(gl, values);
      if (gl.canvas && gl.canvas.addEventListener) {
        gl.canvas.addEventListener('webglcontextlost', function () { known.delete(gl); });
      }
    }
    return values;
  }

  var getParameter = proto.getParameter;
  proto.getParameter = function (name) {
    if (kept.indexOf(name) < 0) {
      return getParameter.call(this, name);
    }
    var values = valuesOf(this);
    if (!values.has(name)) {
      values.set(name, getParameter.call(this, name));
    }
    var value = values.get(name);
    // A box is handed out as a fresh array, as WebGL does, so a caller cannot change what is kept.
    return value instanceof Int32Array ? new Int32Array(value) : value;
  };

  // After each call to `method`, `keep(values, args, context)` notes what it set.
  function noting(method, keep) {
    var call = proto[method];
    proto[method] = function () {
      call.apply(this, arguments);
      keep(valuesOf(this), arguments, this);
    };
  }
  function isInt(v) {
    return typeof v === 'number' && (v | 0) === v;
  }
  // A box WebGL takes as given: whole numbers, no negative size and, for the viewport, none it
  // would clamp to its largest.
  function box(gl, values, name, a) {
    var limit = [Infinity, Infinity];
    if (name === GL.VIEWPORT) {
      if (!maxViewport.has(gl)) {
        maxViewport.set(gl, getParameter.call(gl, GL.MAX_VIEWPORT_DIMS));
      }
      limit = maxViewport.get(gl) || [0, 0];
    }
    if (isInt(a[0]) && isInt(a[1]) && isInt(a[2]) && isInt(a[3]) && a[2] >= 0 && a[3] >= 0 &&
        a[2] <= limit[0] && a[3] <= limit[1]) {
      values.set(name, new Int32Array([a[0], a[1], a[2], a[3]]));
    } else {
      values.delete(name);
    }
  }
  function set(values, pairs) {
    for (var i = 0; i < pairs.length; i += 2) {
      if (isInt(pairs[i + 1])) {
        values.set(pairs[i], pairs[i + 1]);
      } else {
        values.delete(pairs[i]);
      }
    }
  }
  noting('viewport', function (v, a, gl) { box(gl, v, GL.VIEWPORT, a); });
  noting('scissor', function (v, a, gl) { box(gl, v, GL.SCISSOR_BOX, a); });
  noting('blendFunc', function (v, a) {
    set(v, [GL.BLEND_SRC_RGB, a[0], GL.BLEND_SRC_ALPHA, a[0], GL.BLEND_DST_RGB, a[1], GL.BLEND_DST_ALPHA, a[1]]);
  });
  noting('blendFuncSeparate', function (v, a) {
    set(v, [GL.BLEND_SRC_RGB, a[0], GL.BLEND_DST_RGB, a[1], GL.BLEND_SRC_ALPHA, a[2], GL.BLEND_DST_ALPHA, a[3]]);
  });
  noting('blendEquation', function (v, a) {
    set(v, [GL.BLEND_EQUATION_RGB, a[0], GL.BLEND_EQUATION_ALPHA, a[0]]);
  });
  noting('blendEquationSeparate', function (v, a) {
    set(v, [GL.BLEND_EQUATION_RGB, a[0], GL.BLEND_EQUATION_ALPHA, a[1]]);
  });
  noting('activeTexture', function (v, a) {
    if (isInt(a[0]) && a[0] >= GL.TEXTURE0 && a[0] < GL.TEXTURE0 + 32) {
      v.set(GL.ACTIVE_TEXTURE, a[0]);
    } else {
      v.delete(GL.ACTIVE_TEXTURE);
    }
  });
})();
