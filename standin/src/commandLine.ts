import { parseArgs } from "node:util";

// The stand-in's command line: its options, or the help text, or what was wrong with it.

export const usage = `Usage: node --import tsx standin/src/main.ts [options]

Options:
  --port N     listen on port N (default: $ZARIM_STANDIN_PORT, else a free port)
  --dist DIR   serve the built front-end from DIR on the same origin
  --control    start the control server that tests drive
  --large      seed the large demo's workload
  --help       print this and exit
`;

export interface StandinArgs {
  port: number;
  dist: string | null;
  control: boolean;
  large: boolean;
}

/** What the command line asks for: a run with its options, the help text, or a mistake to name (exit 2). */
export type CommandLine = { run: StandinArgs } | { help: string } | { mistake: string };

export function readCommandLine(args: readonly string[], defaultPort: string | undefined): CommandLine {
  try {
    const { values } = parseArgs({
      args: [...args],
      options: {
        port: { type: "string", default: defaultPort ?? "0" },
        dist: { type: "string" },
        control: { type: "boolean", default: false },
        large: { type: "boolean", default: false },
        help: { type: "boolean", default: false },
      },
    });
    if (values.help) return { help: usage };
    return { run: { port: Number(values.port), dist: values.dist ?? null, control: values.control, large: values.large } };
  } catch (error) {
    const message = error instanceof Error ? error.message : String(error);
    return { mistake: `${message}\n\n${usage}` };
  }
}
