// The criticals GTK and GLib report in the host's own process (a broken assertion inside them:
// "Gtk-CRITICAL **: … assertion 'GTK_IS_TREE_VIEW (tree_view)' failed"), and the sanitizers' reports
// of a host built with them, kept until a test takes them. They fail the test they came in. The web
// engine's own processes write to the same standard error; what they report runs the engine's code,
// not the host's, and is left out.

const seen: string[] = [];

const CRITICAL = /\b[\w-]+-CRITICAL \*\*|: runtime error: |ERROR: AddressSanitizer/;
const ENGINE_PROCESS = /^\(WebKit\w*Process:\d+\)/;

/** A reader of one process's output, line by line, that keeps the critical lines. */
export function criticalsReader(): (chunk: Buffer) => void {
  let partial = "";
  return (chunk) => {
    const lines = (partial + chunk.toString()).split("\n");
    partial = lines.pop() ?? "";
    seen.push(...lines.filter((line) => CRITICAL.test(line) && !ENGINE_PROCESS.test(line)));
  };
}

/** The criticals written since the last call. */
export const takeHostCriticals = (): string[] => seen.splice(0);
