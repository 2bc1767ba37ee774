import { describe, expect, test } from "vitest";

import { readCommandLine, usage } from "./commandLine.js";

describe("the stand-in's command line", () => {
  test.each([
    { args: [], port: undefined, read: { run: { port: 0, dist: null, control: false, large: false } } },
    { args: [], port: "8505", read: { run: { port: 8505, dist: null, control: false, large: false } } },
    { args: ["--port", "9000", "--dist", "dist", "--control", "--large"], port: "8505", read: { run: { port: 9000, dist: "dist", control: true, large: true } } },
    { args: ["--help"], port: undefined, read: { help: usage } },
    { args: ["--control", "--help"], port: undefined, read: { help: usage } },
  ])("$args reads as asked", ({ args, port, read }) => {
    expect(readCommandLine(args, port)).toEqual(read);
  });

  test.each([
    { args: ["--nope"], named: "Unknown option '--nope'" },
    { args: ["--port"], named: "--port" },
    { args: ["extra"], named: "Unexpected argument 'extra'" },
  ])("$args is a mistake that names what is wrong and lists the options", ({ args, named }) => {
    const read = readCommandLine(args, undefined);
    expect(read).toEqual({ mistake: expect.stringContaining(named) });
    expect(read).toEqual({ mistake: expect.stringContaining(usage) });
  });
});
