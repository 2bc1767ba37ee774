import type { TemplateField, TemplateFieldSource } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { larger, smaller } from "./designerBoxes.js";

export interface BoxSettingsProps {
  box: TemplateField;
  groups: readonly string[];
  onChange: (box: TemplateField) => void;
  onRemove: () => void;
}

const SOURCES: readonly [TemplateFieldSource | "", string][] = [
  ["", "Nothing — it is typed in"],
  ["reference", "The reference code"],
  ["client_name", "The client's name"],
  ["date", "Today's date"],
  ["employee_name", "Who is filling it in"],
  ["employee_title", "Their job title"],
  ["company_name", "This company's name"],
];

const FONTS = [
  ["sans", "Sans serif — Helvetica"],
  ["serif", "Serif — Times"],
  ["mono", "Monospace — Courier"],
] as const;

const ALIGNS = [
  ["left", "alignLeft"],
  ["center", "alignCenter"],
  ["right", "alignRight"],
] as const;

const isSource = (value: string): value is TemplateFieldSource => SOURCES.some(([source]) => source !== "" && source === value);

/** What the selected box is called, where it fills from and how its text is printed. */
export function BoxSettings({ box, groups, onChange, onRemove }: BoxSettingsProps) {
  const change = (patch: Partial<TemplateField>) => onChange({ ...box, ...patch });
  const size = box.size || 11;
  const setSource = (value: string) => {
    const rest = Object.fromEntries(Object.entries(box).filter(([member]) => member !== "source")) as TemplateField;
    onChange(isSource(value) ? { ...rest, source: value } : rest);
  };
  return (
    <>
      <h3>This box</h3>
      <label className="field">
        <span>Label</span>
        <input value={box.label} placeholder="Group name" onChange={(e) => change({ label: e.target.value })} />
        <small className="muted">What the person filling this in will read.</small>
      </label>
      <label className="field">
        <span>Group</span>
        <input list="designer-groups" value={box.presetGroup ?? ""} placeholder="Provider" onChange={(e) => change({ presetGroup: e.target.value === "" ? null : e.target.value })} />
        <datalist id="designer-groups">
          {groups.map((group) => (
            <option key={group} value={group} />
          ))}
        </datalist>
        <small className="muted">Boxes sharing a group are filled together from one dropdown. Put the logo, name, address and phone in a group called Provider.</small>
      </label>
      <label className="field">
        <span>Fill automatically from</span>
        <select value={box.source ?? ""} onChange={(e) => setSource(e.target.value)}>
          {SOURCES.map(([source, text]) => (
            <option key={source} value={source}>
              {text}
            </option>
          ))}
        </select>
        <small className="muted">Only things Zarim knows for certain. A guess dressed up as a known value is worse than an empty box.</small>
      </label>
      {box.defaultValue && (
        <label className="field">
          <span>Starts as</span>
          <input value={box.defaultValue} onChange={(e) => change({ defaultValue: e.target.value })} />
          <small className="muted">What is printed here already. Whoever fills this in can change it.</small>
        </label>
      )}
      <label className="checkbox-row">
        <input type="checkbox" checked={box.mask ?? false} onChange={(e) => change({ mask: e.target.checked })} /> Cover what is printed underneath
        {box.maskColor && <span className="mask-swatch" style={{ background: box.maskColor }} />}
      </label>
      {box.kind === "TEXT" ? (
        <>
          <label className="field">
            <span>Typeface</span>
            <select value={box.font ?? "sans"} onChange={(e) => change({ font: FONTS.find(([font]) => font === e.target.value)?.[0] ?? "sans" })}>
              {FONTS.map(([font, text]) => (
                <option key={font} value={font}>
                  {text}
                </option>
              ))}
            </select>
            <small className="muted">The three faces every PDF reader can show without the font being sent along.</small>
          </label>
          <div className="field">
            <span>Weight and colour</span>
            <div className="designer-row">
              <button type="button" className={`pdf-tool${box.bold ? " is-on" : ""}`} aria-pressed={box.bold ?? false} onClick={() => change({ bold: !box.bold })}>
                B
              </button>
              <button type="button" className={`pdf-tool${box.italic ? " is-on" : ""}`} aria-pressed={box.italic ?? false} onClick={() => change({ italic: !box.italic })}>
                I
              </button>
              <input type="color" className="colour-well" aria-label="Text colour" value={box.color ?? "#0d1729"} onChange={(e) => change({ color: e.target.value })} />
            </div>
          </div>
          <div className="field">
            <span>Text</span>
            <div className="designer-row">
              {ALIGNS.map(([align, icon]) => (
                <button key={align} type="button" className={`pdf-tool${box.align === align ? " is-on" : ""}`} aria-label={`Align ${align}`} onClick={() => change({ align })}>
                  <Icon name={icon} size={14} />
                </button>
              ))}
              <button type="button" className="pdf-tool" aria-label="Smaller" onClick={() => change({ size: smaller(size) })}>
                <Icon name="minus" size={14} />
              </button>
              <span>{size}pt</span>
              <button type="button" className="pdf-tool" aria-label="Larger" onClick={() => change({ size: larger(size) })}>
                <Icon name="plus" size={14} />
              </button>
            </div>
          </div>
          <label className="checkbox-row">
            <input type="checkbox" checked={box.multiline} onChange={(e) => change({ multiline: e.target.checked })} /> Several lines, wrapping
          </label>
          <label className="checkbox-row">
            <input type="checkbox" checked={box.required} onChange={(e) => change({ required: e.target.checked })} /> Must be filled in
          </label>
        </>
      ) : (
        <p className="muted">A logo box takes its image from the saved set chosen when the document is filled in.</p>
      )}
      <button type="button" className="link-button" onClick={() => change({ kind: box.kind === "IMAGE" ? "TEXT" : "IMAGE" })}>
        {box.kind === "IMAGE" ? "Make this a text box" : "Make this a logo box"}
      </button>
      <button type="button" className="link-button danger" onClick={onRemove}>
        Remove this box
      </button>
    </>
  );
}
