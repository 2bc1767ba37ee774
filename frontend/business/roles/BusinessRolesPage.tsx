import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import { checkFields, SaveBusinessRoleRequest, type BusinessRole } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { counted } from "../../shell/counted.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { refusalOf, type Refusal } from "../../shell/fieldRefusal.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { RoleDrawer, type RoleChange, type RoleCopy } from "./RoleDrawer.js";

const readRoles = (api: ApiClient) => Promise.all([api.businessRoles().then((answer) => answer.roles), api.businessAccess()]);

const copyOf = (role: BusinessRole): RoleCopy => ({ id: role.id, name: role.name, description: role.description ?? "", capabilities: [...role.capabilities] });
const emptyCopy: RoleCopy = { id: null, name: "", description: "", capabilities: [] };

/** The body a role is saved with: names trimmed, an empty description as none. */
export const roleBody = (copy: RoleCopy) => ({
  roleId: copy.id,
  name: copy.name.trim(),
  description: copy.description.trim() || null,
  capabilities: copy.capabilities,
});

/** The named sets of capabilities that add to what departments give. */
export function BusinessRolesPage() {
  const read = useRead(readRoles, []);
  const [copy, setCopy] = useState<RoleCopy | null>(null);
  const write = useWrite<RoleChange>();
  // A change's failure is said in the drawer that sent it; the page says only what it could not read.
  const [refusal, setRefusal] = useState<Refusal | null>(null);
  const banner = read.failed ? errorText(read.error, "Could not load roles") : null;
  const edit = (next: RoleCopy | null) => {
    setRefusal(null);
    setCopy(next);
  };

  // A change closes the drawer once it is made; the roles are read again after it.
  const run = async (change: RoleChange, call: (api: ApiClient) => Promise<unknown>, fallback: string) => {
    const outcome = await write.run(change, call, { fallback });
    setRefusal(refusalOf(outcome));
    if (outcome.done) setCopy(null);
  };
  const save = (role: RoleCopy) => {
    if (role.name.trim() === "") return;
    const body = roleBody(role);
    const { shape } = SaveBusinessRoleRequest;
    const send = (api: ApiClient) => {
      checkFields([["Name", shape.name, body.name, "name"], ["Description", shape.description, body.description, "description"]]);
      return api.saveBusinessRole(body);
    };
    void run("save", send, "Could not save that role");
  };
  const remove = (roleId: string) => void run("delete", (api) => api.deleteBusinessRole(roleId), "Could not delete that role");

  if (!read.data) return banner ? <div className="banner banner-warn">{banner}</div> : <SkeletonList rows={4} />;
  const [roles, access] = read.data;
  return (
    <div className="person-access">
      {banner && <div className="banner banner-warn">{banner}</div>}
      <p className="muted small">
        A role adds capabilities on top of whatever a person’s departments already give them. It never takes anything away — that is an
        exception, written against one person.
      </p>
      {roles.length === 0 ? (
        <div className="business-empty">
          <Icon name="users" size={22} />
          <h3>No roles yet</h3>
          <p>Most companies do not need any: departments carry access, and that is usually enough. Add one when somebody’s job cuts across departments.</p>
        </div>
      ) : (
        <ul className="person-list">
          {roles.map((role) => (
            <li key={role.id}>
              <button type="button" className="person-row" onClick={() => edit(copyOf(role))}>
                <strong>{role.name}</strong>
                <span className="muted small">
                  {counted(role.capabilities.length, "capability", "capabilities")} · {counted(role.people, "person", "people")}
                </span>
              </button>
            </li>
          ))}
        </ul>
      )}
      <div>
        <button type="button" className="btn-secondary" onClick={() => edit(emptyCopy)}>
          <Icon name="plus" size={14} />
          Add role
        </button>
      </div>
      {copy && (
        <RoleDrawer
          copy={copy}
          modules={access.modules}
          running={write.running}
          refusal={refusal}
          onEdit={setCopy}
          onSave={() => save(copy)}
          onDelete={() => copy.id && remove(copy.id)}
          onClose={() => edit(null)}
        />
      )}
    </div>
  );
}
