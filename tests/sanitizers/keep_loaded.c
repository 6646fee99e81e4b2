/* Preloaded into the sanitizer test runs: dlclose keeps the library mapped.
 *
 * The GL driver (Mesa's swrast/llvmpipe) is loaded and unloaded at run time. Once it is
 * unmapped, LeakSanitizer no longer scans its globals, so the caches they held look
 * leaked, and their stacks show only "<unknown module>", which no suppression can name.
 * Kept mapped, what the driver still references is reachable, and anything it really
 * leaks is reported with its library's name. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
