/* A batch program on the sample installation, the one the README shows: the rules in the
 * workstation's shared section, a handle signed on as the sample user (to the destination
 * NodeName ApplName of the transport profile, with the password of KYT_BATCH_PASSWORD), one
 * message mapped from network text, checked, printed and mapped back, and everything released.
 *   kyt-batch-example TABLES-DIRECTORY MESSAGE-FILE
 * Prints the printout and the text mapped back; exits 1 when a step fails, saying which. */
#include <kytproc/KytMPAPI.h>

#include <stdio.h>
#include <stdlib.h>

/* The whole file as one text; null when it cannot be read. */
static char* readFile(const char* path) {
  FILE* file = fopen(path, "rb");
  char* text = NULL;
  long size = 0;
  if (!file) return NULL;
  if (fseek(file, 0, SEEK_END) == 0 && (size = ftell(file)) >= 0 && fseek(file, 0, SEEK_SET) == 0)
    text = malloc((size_t)size + 1);
  if (text && fread(text, 1, (size_t)size, file) == (size_t)size) {
    text[size] = '\0';
  } else {
    free(text);
    text = NULL;
  }
  fclose(file);
  return text;
}

/* The error buffer holds no terminating NUL when the text filled it: print by its length. */
static int failed(const char* step, const char* error, size_t length) {
  fprintf(stderr, "kyt-batch-example: %s failed: %.*s\n", step, (int)length, error);
  return 0;
}

int main(int argc, char** argv) {
  char error[1024] = "";
  uint32_t length = sizeof error;
  void* rules = NULL;
  KytMPAPIHandle handle = NULL;
  char* printout = NULL;
  char* back = NULL;
  char* mt103 = NULL;
  int ok = 0;
  if (argc != 3) {
    fprintf(stderr, "usage: kyt-batch-example TABLES-DIRECTORY MESSAGE-FILE\n");
    return 2;
  }
  mt103 = readFile(argv[2]);
  if (!mt103) {
    fprintf(stderr, "kyt-batch-example: cannot read %s\n", argv[2]);
    return 1;
  }
  ok = KytMPAPIInitializeWorkingStorageInSharedMemory(argv[1], "VOVIVIDU.QXB", &rules, error,
                                                      sizeof error) ||
       failed("loading the rules", error, sizeof error);
  if (ok) {
    handle = KytMPAPICreate(rules, "SAMPLE");
    /* The create has no error buffer: the reason is in the batch log. */
    static const char why[] = "no handle: see the batch log, the file that KYT_BATCH_LOG names";
    ok = handle != NULL || failed("signing on to NodeName ApplName", why, sizeof why);
  }
  ok = ok && (KytMPAPIMapFromNet(handle, mt103, "", error, sizeof error) ||
              failed("mapping from network text", error, sizeof error));
  ok = ok && ((KytMPAPICheckMessage(handle, error, &length), length == 0) ||
              failed("the check", error, length < sizeof error ? length : sizeof error));
  ok = ok && (KytMPAPIPrint(handle, "", 0, &printout, error, sizeof error) ||
              failed("printing", error, sizeof error));
  ok = ok && (KytMPAPIMapToNet(handle, "", &back, error, sizeof error) ||
              failed("mapping to network text", error, sizeof error));
  if (ok) printf("%s\n--- mapped back ---\n%s\n", printout, back);
  KytMPAPIFree(printout);
  KytMPAPIFree(back);
  KytMPAPIDestroy(handle);
  if (rules) KytMPAPITerminateWorkingStorageInSharedMemory(rules, error, sizeof error);
  free(mt103);
  return ok ? 0 : 1;
}
