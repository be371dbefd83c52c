/* Linked into tessarilo.exe when it is built with TESSARILO_TRACE_STARTUP:
   every function compiled with -finstrument-functions calls this on entry,
   and the first call of each is written (its address, in hex, one a line)
   to the file that TESSARILO_TRACE_FILE names, in the order of first calls.
   scripts/startup-order.sh turns the addresses into names. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#define TRACE_NO_HOOK __attribute__((no_instrument_function))

enum { kSlots = 1 << 17 }; /* far more than the program's functions */
static void* seen[kSlots];
static FILE* out;
static int failed;
static char writing; /* threads write one at a time */

TRACE_NO_HOOK static void Write(void* function) {
  while (__atomic_test_and_set(&writing, __ATOMIC_ACQUIRE)) {
  }
  if (!out && !failed) {
    const char* name = getenv("TESSARILO_TRACE_FILE");
    out = name ? fopen(name, "w") : NULL;
    failed = out == NULL;
  }
  if (out) {
    fprintf(out, "%llx\n", (unsigned long long)(uintptr_t)function);
    fflush(out); /* the program is ended, not closed, after the trace */
  }
  __atomic_clear(&writing, __ATOMIC_RELEASE);
}

TRACE_NO_HOOK void __cyg_profile_func_enter(void* function, void* caller) {
  (void)caller;
  uint64_t slot = ((uint64_t)(uintptr_t)function * 0x9E3779B97F4A7C15ull) >> 47;
  for (;; ++slot) {
    void** entry = &seen[slot & (kSlots - 1)];
    void* present = __atomic_load_n(entry, __ATOMIC_ACQUIRE);
    if (present == function) return;
    if (present) continue;
    if (__atomic_compare_exchange_n(entry, &present, function, 0, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
      Write(function);
      return;
    }
    if (present == function) return;
  }
}

TRACE_NO_HOOK void __cyg_profile_func_exit(void* function, void* caller) {
  (void)function;
  (void)caller;
}
