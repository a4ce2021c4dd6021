// The reference of bench/idle_cost.sh: the least a GTK program with a window
// of the player's size costs when it wakes every 10 ms, as the player's run
// timer does, and does nothing else.
#include <gtk/gtk.h>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "reference");
  gtk_widget_set_size_request(window, 800, 600);
  gtk_widget_show_all(window);
  g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  gtk_main();
  return 0;
}
