/* When a program's first frame reaches the X server: starts COMMAND, watches the root
 * window for the windows it makes, asks the X server's DAMAGE extension to report each
 * one's first drawing, and prints the milliseconds from just before exec to the first
 * report, then ends the program (SIGTERM, as a window manager's close would).
 *
 *   first_paint_probe [--timeout SECONDS] COMMAND [ARGS...]
 *
 * Prints "first paint 46.2 ms"; exits 1 when no window was drawn within the timeout (10 s).
 * The window must be a child of the root (no window manager reparenting it), as on Xvfb.
 * Built by scripts/first_paint.sh: cc -O2 bench/first_paint_probe.c -lXdamage -lX11.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    double timeout_ms = 10000;
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "--timeout") == 0) {
        timeout_ms = atof(argv[2]) * 1000;
        first = 3;
    }
    if (first >= argc) {
        fprintf(stderr, "usage: first_paint_probe [--timeout SECONDS] COMMAND [ARGS...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "first_paint_probe: cannot open the display\n");
        return 2;
    }
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
        fprintf(stderr, "first_paint_probe: the X server has no DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }

    int status = 1;
    double painted = -1;
    struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
    while (painted < 0) {
        while (XPending(dpy) > 0) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
                XDamageCreate(dpy, e.xcreatewindow.window, XDamageReportNonEmpty);
                XFlush(dpy);
            } else if (e.type == damage_event + XDamageNotify) {
                painted = now_ms();
                break;
            }
        }
        if (painted >= 0) break;
        const double left = timeout_ms - (now_ms() - start);
        if (left <= 0 || waitpid(child, NULL, WNOHANG) == child) break;
        poll(&p, 1, (int)(left < 50 ? left : 50));
    }
    if (painted >= 0) {
        printf("first paint %.1f ms\n", painted - start);
        status = 0;
    } else {
        fprintf(stderr, "first_paint_probe: no window was drawn\n");
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XCloseDisplay(dpy);
    return status;
}
