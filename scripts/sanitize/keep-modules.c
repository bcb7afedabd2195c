/* Preloaded into the sanitized test runs: modules stay loaded until the
 * process ends, so that the leak check at exit can still name the module
 * behind a report (the GL driver unloads itself before it runs) and
 * lsan.supp can match it by that name. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
