import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import { checkFields, SaveLocationRequest, type BusinessRegisters } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { refusalOf, type Refusal } from "../../shell/fieldRefusal.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { LocationDrawer } from "./LocationDrawer.js";
import { joinedOrDash, locationBody, locationFormOf, locationKindLabel, newLocationForm, type LocationForm, type LocationWrite } from "./locationForm.js";

/** Locations, legal entities and cost centres; locations are kept here in the drawer. */
export function RegistersPage() {
  const read = useRead((api) => api.businessRegisters(), []);
  // Each write answers the whole registers; they are shown until the next answer of the read.
  const [written, setWritten] = useState<BusinessRegisters | null>(null);
  const [lastRead, setLastRead] = useState(read.data);
  if (lastRead !== read.data) {
    setLastRead(read.data);
    setWritten(null);
  }
  const [form, setForm] = useState<LocationForm | null>(null);
  const write = useWrite<LocationWrite>();
  const registers = written ?? read.data;

  // Why the drawer's last write did not go through, with the fields it names.
  const [refusal, setRefusal] = useState<Refusal | null>(null);
  const openForm = (next: LocationForm | null) => {
    setRefusal(null);
    setForm(next);
  };
  const run = async (mark: LocationWrite, call: (api: ApiClient) => Promise<BusinessRegisters>, fallback: string) => {
    const outcome = await write.run(mark, call, { fallback });
    setRefusal(refusalOf(outcome));
    if (!outcome.done) return;
    setWritten(outcome.value);
    setForm(null);
  };
  const save = (current: LocationForm) => {
    if (current.name.trim() === "") return;
    const body = locationBody(current);
    const { shape } = SaveLocationRequest;
    const send = (api: ApiClient) => {
      checkFields([["Name", shape.name, body.name, "name"], ["City", shape.city, body.city, "city"], ["Country", shape.country, body.country, "country"], ["Code", shape.code, body.code, "code"]]);
      return api.saveLocation(body);
    };
    void run("save", send, "Could not save that");
  };
  const archive = (id: string) => void run("archive", (api) => api.archiveLocation(id), "Could not archive that");

  if (!registers) {
    return read.failed ? <div className="banner banner-warn">{errorText(read.error, "Could not load the registers")}</div> : <SkeletonList rows={4} />;
  }
  return (
    <div className="registers">
      {write.error && !form && <div className="banner banner-warn">{write.error}</div>}
      <section className="register-block">
        <div className="register-head">
          <h3>Locations</h3>
          <button type="button" className="btn-secondary" onClick={() => openForm(newLocationForm)}>
            <Icon name="plus" size={13} />
            Add
          </button>
        </div>
        {registers.locations.length === 0 ? (
          <p className="muted">Nowhere recorded yet. A location is where people work from, and what a warehouse or a site is measured against later.</p>
        ) : (
          <div className="register-list">
            {registers.locations.map((location) => (
              <button key={location.id} type="button" className="register-row" onClick={() => openForm(locationFormOf(location))}>
                <strong>{location.name}</strong>
                <span className="muted small">{locationKindLabel(location.kind)}</span>
                <span className="muted small">{joinedOrDash([location.city, location.country], ", ")}</span>
              </button>
            ))}
          </div>
        )}
      </section>
      <section className="register-block">
        <h3>Legal entities</h3>
        {registers.entities.length === 0 ? (
          <p className="muted">None recorded. An entity is who the company trades as on an invoice — most companies have one, groups have several.</p>
        ) : (
          <div className="register-list">
            {registers.entities.map((entity) => (
              <div key={entity.id} className="register-row is-static">
                <strong>{entity.name}</strong>
                <span className="muted small">{entity.taxId ?? "—"}</span>
                <span className="muted small">{joinedOrDash([entity.country, entity.currency], " · ")}</span>
              </div>
            ))}
          </div>
        )}
      </section>
      <section className="register-block">
        <h3>Cost centres</h3>
        {registers.costCentres.length === 0 ? (
          <p className="muted">
            None recorded. A cost centre is what a payment is booked against when the company wants to know where money went beyond which department raised it.
          </p>
        ) : (
          <div className="register-list">
            {registers.costCentres.map((centre) => (
              <div key={centre.id} className="register-row is-static">
                <strong>{centre.name}</strong>
                <span className="muted small">{centre.code ?? "—"}</span>
              </div>
            ))}
          </div>
        )}
      </section>
      {form && (
        <LocationDrawer
          form={form}
          running={write.running}
          refusal={refusal}
          onEdit={setForm}
          onSave={() => save(form)}
          onArchive={() => form.id && archive(form.id)}
          onClose={() => openForm(null)}
        />
      )}
    </div>
  );
}
