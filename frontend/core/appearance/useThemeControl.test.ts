import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, expect, test } from "vitest";
import { useThemeControl } from "./useThemeControl.js";

const switching = () => document.documentElement.classList.contains("theme-switching");

afterEach(() => {
  cleanup();
  localStorage.clear();
});

test("a screen applies the stored theme without the cross-fade, then fades on each toggle", () => {
  localStorage.setItem("pelu.theme", "dark");
  const { result } = renderHook(() => useThemeControl());
  expect([result.current.theme, switching()]).toEqual(["dark", false]);
  act(() => result.current.toggle());
  expect([result.current.theme, switching(), localStorage.getItem("pelu.theme")]).toEqual(["light", true, "light"]);
});
