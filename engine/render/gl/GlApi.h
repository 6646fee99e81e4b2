#pragma once
// Every GL call and enum the renderer uses: through libepoxy on the desktop, from the
// GLES 3.0 header where the browser's WebGL 2 is the GL (there is no loader there).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
