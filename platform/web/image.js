// The page's side of a picture (image.cpp): drawn on a canvas.

mergeInto(LibraryManager.library, {
    // Draws `rgb` (width × height, three bytes a pixel) on the canvas at the device's resolution,
    // or clears it (no pixels).
    web_draw_picture__deps: ['$Page'],
    web_draw_picture: function(element, width, height, rgb) {
        var canvas = Page.el[element];
        var scale = window.devicePixelRatio || 1;
        if (!rgb) {
            canvas.width = 0;
            canvas.height = 0;
            return;
        }
        var pixels = new ImageData(width, height);
        for (var i = 0, j = 0; i < width * height * 3; i += 3, j += 4) {
            pixels.data[j] = HEAPU8[rgb + i];
            pixels.data[j + 1] = HEAPU8[rgb + i + 1];
            pixels.data[j + 2] = HEAPU8[rgb + i + 2];
            pixels.data[j + 3] = 255;
        }
        var source = document.createElement('canvas');
        source.width = width;
        source.height = height;
        source.getContext('2d').putImageData(pixels, 0, 0);
        canvas.width = Math.round(width * scale);
        canvas.height = Math.round(height * scale);
        canvas.style.width = width + 'px';
        canvas.style.height = height + 'px';
        var context = canvas.getContext('2d');
        context.imageSmoothingEnabled = true;
        context.imageSmoothingQuality = 'high';
        context.drawImage(source, 0, 0, canvas.width, canvas.height);
    }
});
