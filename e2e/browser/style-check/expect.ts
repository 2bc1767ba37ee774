// The vocabulary of the style check tables: what a computed value should be, per theme.

export type Theme = "light" | "dark";

// A literal computed value, a pattern, or a CSS value that the page resolves for the
// same property on a probe element in the current theme (so `css("var(--accent)")`
// stands for whatever the accent token computes to).
export type Expected = string | RegExp | { css: string };

export interface Check {
  sel: string;
  prop: string;
  light: Expected;
  dark?: Expected;
  pseudo?: "::before" | "::after";
  // Pseudo-classes forced on elements while the value is read.
  force?: Record<string, string[]>;
  // Read with full motion; checks are read under the reduced-motion preference otherwise.
  motion?: boolean;
}

// A value that depends on the window width (read in the light theme).
export interface Breakpoint {
  width: number;
  sel: string;
  prop: string;
  expected: string | RegExp;
}

export interface Family {
  name: string;
  checks: Check[];
  breakpoints?: Breakpoint[];
}

export const both = (light: Expected) => ({ light });
export const themed = (light: Expected, dark: Expected) => ({ light, dark });
export const css = (value: string) => ({ light: { css: value } });
export const tok = (name: string) => css(`var(${name})`);

export const rgb = {
  white: "rgb(255, 255, 255)",
  transparent: "rgba(0, 0, 0, 0)",
};
