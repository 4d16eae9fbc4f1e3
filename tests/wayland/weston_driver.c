/* A Weston module that lets a test script act as the person at a headless
 * Weston: it lists the shown windows, moves and clicks a pointer and presses
 * keys through a seat of its own, captures a window's pixels and asks a
 * window to close. Commands come one a line through the FIFO named by
 * WESTON_DRIVER_COMMANDS; each is answered through the FIFO named by
 * WESTON_DRIVER_REPLIES with lines ending in a line "end":
 *
 *   windows                  one line per shown window: TITLE\tX\tY\tW\tH
 *                            (its window geometry on the screen)
 *   click TITLE\tX\tY        a left click at X,Y of that window
 *   move X Y                 the pointer to X,Y of the screen, no click
 *   key CODE                 a press and release of a key (evdev code) in
 *                            the window with the keyboard focus
 *   shot TITLE\tFILE         the window's pixels as a binary PPM, from the
 *                            next frame painted (so the last motion shows)
 *   close TITLE              asks the window to close, as its close button
 *
 * Errors are answered "error: ..." before "end". Loaded with
 * weston --modules=/path/weston_driver.so. */
#include <errno.h>
#include <fcntl.h>
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
#include <linux/input-event-codes.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <wayland-server-core.h>
#include <weston/weston.h>

/* Libweston's input entry points for backends; its installed headers leave
 * them out. As in libweston 10. */
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *ec, const char *name);
int weston_seat_init_pointer(struct weston_seat *seat);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);
void notify_motion_absolute(struct weston_seat *seat, const struct timespec *time, double x,
			    double y);
void notify_button(struct weston_seat *seat, const struct timespec *time, int32_t button,
		   enum wl_pointer_button_state state);
void notify_pointer_frame(struct weston_seat *seat);
void notify_key(struct weston_seat *seat, const struct timespec *time, uint32_t key,
		enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

static struct weston_compositor *compositor;
static struct weston_seat seat;
static int commands = -1;
static FILE *replies;
static char pending[65536];
static size_t pending_length;

static void now(struct timespec *t) { weston_compositor_get_time(t); }

/* The shown toplevel window titled `title`, with its window geometry on the
 * screen; NULL when none is shown. */
static struct weston_view *find_window(const char *title, struct weston_geometry *on_screen)
{
	struct weston_view *view;
	wl_list_for_each(view, &compositor->view_list, link) {
		struct weston_surface *surface = view->surface;
		if (!weston_surface_is_desktop_surface(surface))
			continue;
		struct weston_desktop_surface *window = weston_surface_get_desktop_surface(surface);
		const char *name = weston_desktop_surface_get_title(window);
		if (title && strcmp(name ? name : "", title) != 0)
			continue;
		struct weston_geometry g = weston_desktop_surface_get_geometry(window);
		on_screen->x = (int32_t)view->geometry.x + g.x;
		on_screen->y = (int32_t)view->geometry.y + g.y;
		on_screen->width = g.width;
		on_screen->height = g.height;
		return view;
	}
	return NULL;
}

static void list_windows(void)
{
	struct weston_view *view;
	wl_list_for_each(view, &compositor->view_list, link) {
		struct weston_surface *surface = view->surface;
		if (!weston_surface_is_desktop_surface(surface))
			continue;
		struct weston_desktop_surface *window = weston_surface_get_desktop_surface(surface);
		const char *name = weston_desktop_surface_get_title(window);
		struct weston_geometry g;
		find_window(name ? name : "", &g);
		fprintf(replies, "%s\t%d\t%d\t%d\t%d\n", name ? name : "", g.x, g.y, g.width,
			g.height);
	}
}

static void click(const char *title, int x, int y)
{
	struct weston_geometry g;
	if (!find_window(title, &g)) {
		fprintf(replies, "error: no window '%s'\n", title);
		return;
	}
	struct timespec t;
	now(&t);
	notify_motion_absolute(&seat, &t, g.x + x, g.y + y);
	notify_pointer_frame(&seat);
	notify_button(&seat, &t, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
	notify_pointer_frame(&seat);
	notify_button(&seat, &t, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
	notify_pointer_frame(&seat);
}

static void move_pointer(int x, int y)
{
	struct timespec t;
	now(&t);
	notify_motion_absolute(&seat, &t, x, y);
	notify_pointer_frame(&seat);
}

static void key(unsigned code)
{
	struct timespec t;
	now(&t);
	notify_key(&seat, &t, code, WL_KEYBOARD_KEY_STATE_PRESSED, STATE_UPDATE_AUTOMATIC);
	notify_key(&seat, &t, code, WL_KEYBOARD_KEY_STATE_RELEASED, STATE_UPDATE_AUTOMATIC);
}

/* The pixels last painted on the output where the window lies, as a PPM. */
static void shot(const char *title, const char *file)
{
	struct weston_geometry g;
	if (!find_window(title, &g)) {
		fprintf(replies, "error: no window '%s'\n", title);
		return;
	}
	struct weston_output *output =
		wl_container_of(compositor->output_list.next, output, link);
	if (g.x < output->x || g.y < output->y || g.width <= 0 || g.height <= 0 ||
	    g.x + g.width > output->x + output->width ||
	    g.y + g.height > output->y + output->height) {
		fprintf(replies, "error: window '%s' is not wholly on the output\n", title);
		return;
	}
	uint32_t *pixels = malloc((size_t)g.width * (size_t)g.height * 4);
	FILE *out = pixels ? fopen(file, "wb") : NULL;
	if (!out ||
	    compositor->renderer->read_pixels(output, PIXMAN_a8r8g8b8, pixels,
					      (uint32_t)(g.x - output->x),
					      (uint32_t)(g.y - output->y), (uint32_t)g.width,
					      (uint32_t)g.height) < 0) {
		fprintf(replies, "error: cannot capture '%s' into %s\n", title, file);
		if (out)
			fclose(out);
		free(pixels);
		return;
	}
	fprintf(out, "P6\n%d %d\n255\n", g.width, g.height);
	for (size_t i = 0; i < (size_t)g.width * (size_t)g.height; ++i) {
		const unsigned char rgb[3] = {(unsigned char)(pixels[i] >> 16),
					      (unsigned char)(pixels[i] >> 8),
					      (unsigned char)pixels[i]};
		fwrite(rgb, 1, 3, out);
	}
	if (fclose(out) != 0)
		fprintf(replies, "error: cannot write %s\n", file);
	free(pixels);
}

static struct {
	char title[4096], file[4096];
	struct wl_listener painted;
} shot_request;

static void end_answer(void)
{
	fprintf(replies, "end\n");
	fflush(replies);
}

static void on_frame(struct wl_listener *listener, void *data)
{
	(void)data;
	wl_list_remove(&listener->link);
	shot(shot_request.title, shot_request.file);
	end_answer();
}

/* Captured once a whole new frame is painted: the last frame may predate the
 * last commands. Answered then. */
static void shot_after_next_frame(const char *title, const char *file)
{
	struct weston_output *output =
		wl_container_of(compositor->output_list.next, output, link);
	snprintf(shot_request.title, sizeof shot_request.title, "%s", title);
	snprintf(shot_request.file, sizeof shot_request.file, "%s", file);
	shot_request.painted.notify = on_frame;
	wl_signal_add(&output->frame_signal, &shot_request.painted);
	weston_compositor_damage_all(compositor);
}

static void close_window(const char *title)
{
	struct weston_geometry g;
	struct weston_view *view = find_window(title, &g);
	if (!view) {
		fprintf(replies, "error: no window '%s'\n", title);
		return;
	}
	weston_desktop_surface_close(weston_surface_get_desktop_surface(view->surface));
}

static void run(char *line)
{
	char *tab;
	if (strcmp(line, "windows") == 0) {
		list_windows();
	} else if (strncmp(line, "click ", 6) == 0 && (tab = strchr(line + 6, '\t'))) {
		*tab = '\0';
		int x = 0, y = 0;
		if (sscanf(tab + 1, "%d\t%d", &x, &y) == 2)
			click(line + 6, x, y);
		else
			fprintf(replies, "error: click needs TITLE\\tX\\tY\n");
	} else if (strncmp(line, "move ", 5) == 0) {
		int x = 0, y = 0;
		if (sscanf(line + 5, "%d %d", &x, &y) == 2)
			move_pointer(x, y);
		else
			fprintf(replies, "error: move needs X Y\n");
	} else if (strncmp(line, "key ", 4) == 0) {
		key((unsigned)strtoul(line + 4, NULL, 10));
	} else if (strncmp(line, "shot ", 5) == 0 && (tab = strchr(line + 5, '\t'))) {
		*tab = '\0';
		shot_after_next_frame(line + 5, tab + 1);
		return;
	} else if (strncmp(line, "close ", 6) == 0) {
		close_window(line + 6);
	} else {
		fprintf(replies, "error: unknown command '%s'\n", line);
	}
	end_answer();
}

static int on_commands(int fd, uint32_t mask, void *data)
{
	(void)mask;
	(void)data;
	for (;;) {
		ssize_t n = read(fd, pending + pending_length, sizeof pending - 1 - pending_length);
		if (n <= 0)
			break;
		pending_length += (size_t)n;
		char *start = pending, *end;
		while ((end = memchr(start, '\n', pending_length - (size_t)(start - pending)))) {
			*end = '\0';
			run(start);
			start = end + 1;
		}
		pending_length -= (size_t)(start - pending);
		memmove(pending, start, pending_length);
		if (pending_length == sizeof pending - 1)
			pending_length = 0; /* a line longer than any command */
	}
	return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor *ec, int *argc, char *argv[])
{
	(void)argc;
	(void)argv;
	const char *in = getenv("WESTON_DRIVER_COMMANDS"), *out = getenv("WESTON_DRIVER_REPLIES");
	if (!in || !out) {
		weston_log("weston_driver: WESTON_DRIVER_COMMANDS and WESTON_DRIVER_REPLIES name its FIFOs\n");
		return -1;
	}
	/* Read and write: neither open waits for the script, and the FIFOs
	 * never see an end while Weston runs. */
	commands = open(in, O_RDWR | O_NONBLOCK | O_CLOEXEC);
	int reply_fd = open(out, O_RDWR | O_CLOEXEC);
	replies = reply_fd >= 0 ? fdopen(reply_fd, "w") : NULL;
	if (commands < 0 || !replies) {
		weston_log("weston_driver: cannot open %s or %s: %s\n", in, out, strerror(errno));
		return -1;
	}
	compositor = ec;
	weston_seat_init(&seat, ec, "weston-driver");
	weston_seat_init_pointer(&seat);
	weston_seat_init_keyboard(&seat, NULL);
	wl_event_loop_add_fd(wl_display_get_event_loop(ec->wl_display), commands, WL_EVENT_READABLE,
			     on_commands, NULL);
	return 0;
}
