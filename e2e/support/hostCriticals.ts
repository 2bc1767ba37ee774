// The criticals GTK, GLib and the web engine report on the host's standard error (a broken
// assertion inside them: "Gtk-CRITICAL **: … assertion 'GTK_IS_TREE_VIEW (tree_view)' failed"), and
// the sanitizers' reports of a host built with them, kept until a test takes them. They fail the
// test they came in.

const seen: string[] = [];

const CRITICAL = /\b[\w-]+-CRITICAL \*\*|: runtime error: |ERROR: AddressSanitizer/;

/** A reader of one process's output, line by line, that keeps the critical lines. */
export function criticalsReader(): (chunk: Buffer) => void {
  let partial = "";
  return (chunk) => {
    const lines = (partial + chunk.toString()).split("\n");
    partial = lines.pop() ?? "";
    seen.push(...lines.filter((line) => CRITICAL.test(line)));
  };
}

/** The criticals written since the last call. */
export const takeHostCriticals = (): string[] => seen.splice(0);
