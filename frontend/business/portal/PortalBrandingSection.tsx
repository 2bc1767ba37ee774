import { Fragment, useState } from "react";
import type { ZodType } from "zod";
import { checkFields, inputLimits, UpdatePortalRequest } from "../../core/contract/index.js";
import { LengthCounter } from "../../shell/LengthCounter.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import type { PortalSectionProps } from "./sectionProps.js";

type Field = readonly [label: string, value: string, set: (value: string) => void, schema: ZodType, placeholder?: string];

const brand = UpdatePortalRequest.shape.branding.unwrap().shape;
const card = UpdatePortalRequest.shape.contact.unwrap().unwrap().shape;

function FieldRow({ fields }: { fields: readonly Field[] }) {
  return (
    <div className="inline-form-row">
      {fields.map(([label, value, set, schema, placeholder]) => (
        <Fragment key={label}>
          <input aria-label={label} placeholder={placeholder ?? label} value={value} {...inputLimits(schema)} onChange={(event) => set(event.target.value)} />
          <LengthCounter value={value} max={inputLimits(schema).maxLength} />
        </Fragment>
      ))}
    </div>
  );
}

/** Brand texts and colour, the contact card and where client requests land. */
export function PortalBrandingSection({ overview, onNotice }: PortalSectionProps) {
  // Taken from the overview once: later reloads do not overwrite what is typed.
  const [initial] = useState(() => ({ branding: overview.portal?.branding, settings: overview.portal?.settings }));
  const [logoText, setLogoText] = useState(initial.branding?.logoText ?? "");
  const [primaryColor, setPrimaryColor] = useState(initial.branding?.primaryColor || "#14655C");
  const [headline, setHeadline] = useState(initial.branding?.headline ?? "");
  const [subheadline, setSubheadline] = useState(initial.branding?.subheadline ?? "");
  const [name, setName] = useState(initial.settings?.contact?.name ?? "");
  const [title, setTitle] = useState(initial.settings?.contact?.title ?? "");
  const [email, setEmail] = useState(initial.settings?.contact?.email ?? "");
  const [phone, setPhone] = useState(initial.settings?.contact?.phone ?? "");
  // Kept apart from the choice: a stored department goes back unchanged when the list cannot be read.
  const [departmentId, setDepartmentId] = useState(initial.settings?.requestsDepartmentId ?? "");
  const departments = useRead((api) => api.departments(), []).data ?? [];
  const save = useWrite();

  // A refusal goes to the application's notices, and what was typed stays.
  const submit = async () => {
    const saved = await save.run(
      true,
      (api) => {
        checkFields([
          ["Logo text", brand.logoText, logoText.trim()],
          ["Accent color", brand.primaryColor, primaryColor.trim()],
          ["Welcome headline", brand.headline, headline.trim()],
          ["Welcome line under it", brand.subheadline, subheadline.trim()],
          ["Name", card.name, name.trim()],
          ["Title", card.title, title.trim()],
          ["Email", card.email, email.trim()],
          ["Phone", card.phone, phone.trim()],
        ]);
        return api.updatePortal({
          branding: { logoText: logoText.trim(), headline: headline.trim(), subheadline: subheadline.trim(), primaryColor: primaryColor.trim() },
          contact: name.trim() === "" ? null : { name: name.trim(), title: title.trim(), email: email.trim(), phone: phone.trim() },
          requestsDepartmentId: departmentId || null,
        });
      },
      { notice: true },
    );
    if (saved.done) onNotice("Branding saved — clients see it on their next page load.");
  };

  return (
    <section className="profile-section">
      <h3>Branding</h3>
      <p className="muted">The portal wears your identity; Zarim stays out of sight underneath.</p>
      <FieldRow
        fields={[
          ["Logo text", logoText, setLogoText, brand.logoText],
          ["Accent color", primaryColor, setPrimaryColor, brand.primaryColor, "Accent color (#14655C)"],
        ]}
      />
      <FieldRow
        fields={[
          ["Welcome headline", headline, setHeadline, brand.headline],
          ["Welcome line under it", subheadline, setSubheadline, brand.subheadline],
        ]}
      />
      <h3 className="portal-subtitle">Your contact card</h3>
      <p className="muted">Shown to clients on their dashboard, with a name and a way to reach you.</p>
      <FieldRow
        fields={[
          ["Name", name, setName, card.name],
          ["Title", title, setTitle, card.title],
        ]}
      />
      <FieldRow
        fields={[
          ["Email", email, setEmail, card.email],
          ["Phone", phone, setPhone, card.phone],
        ]}
      />
      <h3 className="portal-subtitle">Where client requests land</h3>
      <div className="inline-form-row">
        <select aria-label="Where client requests land" value={departmentId} onChange={(event) => setDepartmentId(event.target.value)}>
          <option value="">No routing — requests are unassigned</option>
          {departments.map((department) => (
            <option key={department.id} value={department.id}>
              {department.name}
            </option>
          ))}
        </select>
      </div>
      <div className="inline-form-actions">
        <WriteButton className="btn btn-primary" busy={save.running !== null} onClick={() => void submit()}>
          Save branding
        </WriteButton>
      </div>
    </section>
  );
}
