import { useState } from "react";
import { inputLimits, SaveAreaRequest, type Area, type AreaColour } from "../../core/contract/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { checkedRefusal, type Refusal, useRefusalMarks } from "../../shell/fieldRefusal.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { areaColours, swatchOf } from "./areaColours.js";
import { ShortCodeInput } from "./ShortCodeInput.js";

/** A member who can be put in an area. */
export interface AreaMember {
  membershipId: string;
  name: string;
}

/** What the editor writes of an area; the people go separately. */
export interface AreaFields {
  name: string;
  code: string | null;
  description: string | null;
  colour: AreaColour;
  leadMembershipId: string | null;
  position: number;
}

export interface AreaEditorProps {
  /** Absent for a new area. */
  area?: Area;
  members: readonly AreaMember[];
  /** Whether this area's save runs. */
  saving: boolean;
  /** Why the last save did not land, said in the editor on the field it names. */
  refusal: Refusal | null;
  onCancel(): void;
  /** Writes the fields and, for an existing area, the people ticked. */
  onSave(fields: AreaFields, people: string[]): void;
  /** What the editor's own check refuses before anything is sent. */
  onFail(refusal: Refusal): void;
}

const orNull = (text: string) => text.trim() || null;

/** The editing card of one area, or of a new one. */
export function AreaEditor({ area, members, saving, refusal, onCancel, onSave, onFail }: AreaEditorProps) {
  const { textId, marks } = useRefusalMarks(refusal);
  const [name, setName] = useState(area?.name ?? "");
  const [code, setCode] = useState(area?.code ?? "");
  const [description, setDescription] = useState(area?.description ?? "");
  const [lead, setLead] = useState(area?.leadMembershipId ?? "");
  const [colour, setColour] = useState<AreaColour>(area ? swatchOf(area.colour).name : "blue");
  const [people, setPeople] = useState(() => new Set(area?.people.map((person) => person.membershipId) ?? []));

  const tick = (membershipId: string) => {
    const next = new Set(people);
    if (!next.delete(membershipId)) next.add(membershipId);
    setPeople(next);
  };

  const save = () => {
    if (!name.trim()) {
      onFail({ text: "An area needs a name.", fields: ["name"] });
      return;
    }
    const fields: AreaFields = {
      name: name.trim(),
      code: orNull(code),
      description: orNull(description),
      colour,
      leadMembershipId: lead || null,
      position: area?.position ?? 0,
    };
    const { shape } = SaveAreaRequest;
    const problem = checkedRefusal([
      ["Name", shape.name, fields.name, "name"],
      ["Short code", shape.code, fields.code, "code"],
      ["What it does", shape.description, fields.description, "description"],
    ]);
    if (problem) onFail(problem);
    else onSave(fields, [...people]);
  };

  return (
    <form
      className="area-card is-editing"
      // The editor's own check says what is wrong, on the field, in its own words.
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        save();
      }}
    >
      <div className="field-row">
        <label className="field">
          <span>Name</span>
          <input {...marks("name")} autoFocus value={name} {...inputLimits(SaveAreaRequest.shape.name)} onChange={(event) => setName(event.target.value)} />
        </label>
        <label className="field">
          <span>Short code</span>
          <ShortCodeInput {...marks("code")} value={code} onChange={setCode} />
        </label>
      </div>
      <label className="field">
        <span>What it does</span>
        <input {...marks("description")} value={description} placeholder="Optional" {...inputLimits(SaveAreaRequest.shape.description)} onChange={(event) => setDescription(event.target.value)} />
      </label>
      <div className="field-row">
        <label className="field">
          <span>Lead</span>
          <select value={lead} onChange={(event) => setLead(event.target.value)}>
            <option value="">Nobody yet</option>
            {members.map((member) => (
              <option key={member.membershipId} value={member.membershipId}>
                {member.name}
              </option>
            ))}
          </select>
        </label>
        <label className="field">
          <span>Colour</span>
          <select value={colour} onChange={(event) => setColour(swatchOf(event.target.value).name)}>
            {areaColours.map((swatch) => (
              <option key={swatch.name} value={swatch.name}>
                {swatch.name}
              </option>
            ))}
          </select>
        </label>
      </div>
      {area ? (
        <fieldset>
          <legend>Who is in it</legend>
          <div className="chip-row tight">
            {members.map((member) => {
              const ticked = people.has(member.membershipId);
              return (
                <label key={member.membershipId} className={ticked ? "chip is-literal is-active" : "chip is-literal"}>
                  <input type="checkbox" checked={ticked} onChange={() => tick(member.membershipId)} />
                  {member.name}
                </label>
              );
            })}
          </div>
        </fieldset>
      ) : (
        <p className="muted small">Save it, then choose who is in it.</p>
      )}
      <FailureLine text={refusal?.text ?? null} id={textId} />
      <div className="area-actions">
        <WriteButton type="submit" className="btn-primary" busy={saving}>
          Save
        </WriteButton>
        <button type="button" className="btn-secondary" disabled={saving} onClick={onCancel}>
          Cancel
        </button>
      </div>
    </form>
  );
}
