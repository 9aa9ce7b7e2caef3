// The page's side of decoding a picture (picture.cpp): libjpeg's decoder in a module of its own,
// kanobu-picture.js and .wasm beside the page, fetched among the page's later parts. The decoder,
// once it has come, is Module.pictureDecoder; a page that has it already (a test page) fetches
// nothing.

mergeInto(LibraryManager.library, {
    // The rows of the picture last decoded, in the decoder's memory, until they are taken.
    $PictureRows: {at: 0},

    // Adds the fetching of the decoder to the page's later parts (Module.laterParts).
    web_load_picture_decoder: function() {
        (Module.laterParts = Module.laterParts || []).push(function() {
            if (Module.pictureDecoder) {
                return Promise.resolve();
            }
            return new Promise(function(loaded, failed) {
                       var script = document.createElement('script');
                       script.src = 'kanobu-picture.js';
                       script.onload = loaded;
                       script.onerror = failed;
                       document.head.appendChild(script);
                   })
                .then(function() {
                    return KanobuPicture();
                })
                .then(function(decoder) {
                    Module.pictureDecoder = decoder;
                });
        });
    },

    // Decodes `size` bytes at `data`. On a picture, writes its width, height and completeness to
    // `header` as three 32-bit numbers, keeps its rows for web_take_picture and returns 1; returns
    // 0 when there is none, or no decoder.
    web_decode_picture__deps: ['$PictureRows'],
    web_decode_picture: function(data, size, header) {
        var decoder = Module.pictureDecoder;
        if (!decoder) {
            return 0;
        }
        var input = decoder._malloc(size + 1);
        if (!input) {
            return 0;
        }
        decoder.HEAPU8.set(HEAPU8.subarray(data, data + size), input);
        var result = decoder._kanobu_decode(input, size);
        decoder._free(input);
        if (!result) {
            return 0;
        }
        var view = new DataView(decoder.HEAPU8.buffer, result, 12);
        for (var i = 0; i < 3; ++i) {
            HEAP32[(header >> 2) + i] = view.getInt32(4 * i, true);
        }
        PictureRows.at = result;
        return 1;
    },

    // Copies the rows of the picture web_decode_picture found to `rgb`, `size` bytes, and frees
    // them.
    web_take_picture__deps: ['$PictureRows'],
    web_take_picture: function(rgb, size) {
        var decoder = Module.pictureDecoder;
        var rows = PictureRows.at + 12;
        HEAPU8.set(decoder.HEAPU8.subarray(rows, rows + size), rgb);
        decoder._free(PictureRows.at);
        PictureRows.at = 0;
    }
});
