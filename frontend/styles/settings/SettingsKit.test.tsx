import { cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { SettingsMeter, SettingsOptionCards, SettingsTile, SettingsToggleCard } from "./SettingsKit";

afterEach(cleanup);

const fills = (container: HTMLElement) => [...container.querySelectorAll<HTMLElement>(".set-meter-fill")];

describe("SettingsMeter", () => {
  test.each([
    [0, "tone-accent"],
    [74, "tone-accent"],
    [74.9, "tone-accent"],
    [75, "tone-warn"],
    [89, "tone-warn"],
    [90, "tone-bad"],
    [130, "tone-bad"],
  ])("%s per cent takes %s", (percent, tone) => {
    const { container } = render(<SettingsMeter percent={percent} />);
    expect(fills(container).map((f) => f.className)).toEqual([`set-meter-fill ${tone}`]);
  });

  test("an explicit tone replaces the threshold tone", () => {
    const { container } = render(<SettingsMeter percent={95} tone="ai" />);
    expect(fills(container)[0]?.classList).toContain("tone-ai");
  });

  test.each([
    [130, "100%"],
    [-5, "0%"],
    [42.5, "42.5%"],
  ])("width of %s per cent is clamped to %s", (percent, width) => {
    const { container } = render(<SettingsMeter percent={percent} />);
    expect(fills(container)[0]?.style.width).toBe(width);
  });

  test("segments draw one clamped fill each, titled, with a key; percent is ignored", () => {
    const { container } = render(
      <SettingsMeter
        percent={95}
        segments={[
          { percent: 70, tone: "ok", label: "Mail" },
          { percent: 120, tone: "ai", label: "Files" },
        ]}
      />,
    );
    expect(fills(container).map((f) => [f.className, f.style.width, f.title])).toEqual([
      ["set-meter-fill tone-ok", "70%", "Mail"],
      ["set-meter-fill tone-ai", "100%", "Files"],
    ]);
    const key = container.querySelectorAll(".set-meter-key > span");
    expect([...key].map((entry) => [entry.querySelector(".set-dot")?.className, entry.textContent])).toEqual([
      ["set-dot tone-ok", "Mail"],
      ["set-dot tone-ai", "Files"],
    ]);
  });

  test("the head appears when either a label or a right-hand text is given", () => {
    expect(render(<SettingsMeter percent={10} />).container.querySelector(".set-meter-head")).toBeNull();
    cleanup();
    const head = render(<SettingsMeter percent={10} right="1 of 10" />).container.querySelector(".set-meter-head");
    expect(head?.children).toHaveLength(2);
    expect(head?.lastElementChild?.textContent).toBe("1 of 10");
  });
});

describe("interactive pieces", () => {
  test("a tile is a button only with onClick", () => {
    const onClick = vi.fn();
    const { container } = render(
      <>
        <SettingsTile value="3" label="Plain" />
        <SettingsTile value="4" label="Link" onClick={onClick} />
      </>,
    );
    const [plain, link] = [...container.querySelectorAll<HTMLElement>(".set-tile")];
    expect(plain?.tagName).toBe("DIV");
    expect(plain?.classList).not.toContain("is-link");
    expect(link?.tagName).toBe("BUTTON");
    fireEvent.click(link as HTMLElement);
    expect(onClick).toHaveBeenCalledOnce();
  });

  test("option cards report the clicked value, also the active one, and nothing while disabled", () => {
    const onChange = vi.fn();
    const options = [
      { value: "light", label: "Light" },
      { value: "dark", label: "Dark" },
    ] as const;
    const { container, rerender } = render(<SettingsOptionCards value="dark" options={options} onChange={onChange} />);
    const buttons = () => [...container.querySelectorAll<HTMLButtonElement>(".set-option")];
    fireEvent.click(buttons()[0] as HTMLElement);
    fireEvent.click(buttons()[1] as HTMLElement);
    expect(onChange.mock.calls).toEqual([["light"], ["dark"]]);
    expect(buttons()[1]?.classList).toContain("is-active");

    rerender(<SettingsOptionCards value="dark" options={options} disabled onChange={onChange} />);
    buttons().forEach((button) => fireEvent.click(button));
    expect(onChange).toHaveBeenCalledTimes(2);
    expect(buttons()[1]?.querySelectorAll("svg")).toHaveLength(1);
  });

  test("a toggle card reports the new checked state", () => {
    const onChange = vi.fn();
    const { container } = render(<SettingsToggleCard title="Digest" checked={false} onChange={onChange} />);
    fireEvent.click(container.querySelector("input") as HTMLElement);
    expect(onChange).toHaveBeenCalledWith(true);
  });
});
