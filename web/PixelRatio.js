// SDL sizes its canvas by the device pixel ratio it reads here; the page caps it
// (Module.maxPixelRatio), since a 3x or 4x phone screen would cost up to four times the pixels
// per frame for little that a player sees.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var cap = Module['maxPixelRatio'] || ratio;
    return Math.min(ratio, cap);
  },
});
