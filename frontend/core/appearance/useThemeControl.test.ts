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

test("every control follows a change made by another", () => {
  const toggle = renderHook(() => useThemeControl());
  const preferences = renderHook(() => useThemeControl());
  act(() => preferences.result.current.setTheme("dark"));
  expect([toggle.result.current.theme, preferences.result.current.theme]).toEqual(["dark", "dark"]);
  act(() => toggle.result.current.toggle());
  expect([toggle.result.current.theme, preferences.result.current.theme, localStorage.getItem("pelu.theme")]).toEqual(["light", "light", "light"]);
});
