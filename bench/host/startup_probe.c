/* Starts a program, reports the milliseconds from its start until its window titled TITLE
 * first shows dark (text) pixels, then, after the page settles, the resident memory of the
 * program and all its descendants, and ends them.
 * Usage: startup_probe TITLE SETTLE_MS PROGRAM [ARGS...]
 * Prints: paint_ms=N rss_kib=N */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* Measures on the monotonic clock, which changes to the system time do not move, how long a
   program takes to show text, by polling the X server from outside it. main forks the program,
   then repeats find_window and has_dark_pixels until both succeed or 30 seconds pass. After the
   settling time it walks /proc twice through tree, first to sum memory and then to kill. Summing
   has to come first, as killed processes have no memory left to report. */
static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* Searches depth first, testing a window before its children. A window with the right title still
   has to be viewable and wider than 100 pixels, so a hidden or tiny one does not end the search. */
static Window find_window(Display* d, Window w, const char* title) {
  char* name = NULL;
  if (XFetchName(d, w, &name) && name) {
    int same = strcmp(name, title) == 0;
    XFree(name);
    XWindowAttributes a;
    if (same && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && a.width > 100) return w;
  }
  Window root, parent, *children = NULL;
  unsigned n = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned i = 0; i < n && !found; ++i) found = find_window(d, children[i], title);
    if (children) XFree(children);
  }
  return found;
}

static int has_dark_pixels(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return 0;
  /* Looks at no more than the top left 400 by 200 pixels, which keeps each poll cheap; a smaller
     window is read whole. */
  int width = a.width < 400 ? a.width : 400, height = a.height < 200 ? a.height : 200;
  XImage* img = XGetImage(d, w, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
  if (!img) return 0;
  int dark = 0;
  for (int y = 0; y < height && !dark; ++y)
    for (int x = 0; x < width && !dark; ++x) {
      unsigned long p = XGetPixel(img, x, y);
      unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      /* Sums the three channels: 0x333333 gives 153 and counts as dark, while 0x808080 gives 384
         and does not. */
      dark = r + g + b < 200;
    }
  XDestroyImage(img);
  return dark;
}

static long rss_of(int pid) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/status", pid);
  FILE* f = fopen(path, "r");
  /* Stays 0 for a process that has ended or whose status has no VmRSS line, so it adds nothing to
     the sum. */
  long kib = 0;
  if (!f) return 0;
  while (fgets(line, sizeof line, f))
    if (sscanf(line, "VmRSS: %ld kB", &kib) == 1) break;
  fclose(f);
  return kib;
}

static int parent_of(int pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/stat", pid);
  FILE* f = fopen(path, "r");
  int ppid = 0;
  if (f) {
    /* Skips the id, the name in brackets and the state letter: "42 (cat) S 7" yields 7. */
    if (fscanf(f, "%*d (%*[^)]) %*c %d", &ppid) != 1) ppid = 0;
    fclose(f);
  }
  return ppid;
}

/* Counts a process as its own descendant, so the root is included. An unreadable parent reads as
   0, which ends the walk. */
static int descends_from(int pid, int ancestor) {
  for (int p = pid; p > 1; p = parent_of(p))
    if (p == ancestor) return 1;
  return 0;
}

/* Sums the memory of `root` and its descendants; with `kill_them`, ends them instead. */
static long tree(int root, int kill_them) {
  long total = 0;
  DIR* proc = opendir("/proc");
  struct dirent* e;
  while ((e = readdir(proc))) {
    /* Names that are not numbers, such as "meminfo", become 0 and are skipped. */
    int pid = atoi(e->d_name);
    if (pid <= 0 || !descends_from(pid, root)) continue;
    if (kill_them)
      kill(pid, SIGKILL);
    else
      total += rss_of(pid);
  }
  closedir(proc);
  return total;
}

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  Display* d = XOpenDisplay(NULL);
  if (!d) return 3;
  /* Taken before the fork, so the time includes creating the process and loading the program. */
  double start = now_ms();
  pid_t child = fork();
  if (child == 0) {
    execv(argv[3], argv + 3);
    /* Reached only if execv fails; _exit leaves the parent's exit handlers and buffered output
       alone. */
    _exit(127);
  }
  /* Stays -1 if no text appears in time; that value is printed and makes the exit status 1. */
  double paint = -1;
  while (now_ms() - start < 30000) {
    Window w = find_window(d, DefaultRootWindow(d), argv[1]);
    if (w && has_dark_pixels(d, w)) {
      paint = now_ms() - start;
      break;
    }
    usleep(2000);
  }
  usleep((useconds_t)atoi(argv[2]) * 1000);
  printf("paint_ms=%.1f rss_kib=%ld\n", paint, tree(child, 0));
  tree(child, 1);
  waitpid(child, NULL, 0);
  return paint < 0;
}
