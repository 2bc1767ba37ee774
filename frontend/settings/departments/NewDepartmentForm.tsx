import { useState } from "react";
import { CreateDepartmentRequest, inputLimits } from "../../core/contract/index.js";
import { LengthCounter } from "../../shell/LengthCounter.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";

const nameLimits = inputLimits(CreateDepartmentRequest.shape.name);

/**
 * The inline row that creates a department by name; the lists that show departments read them
 * again once it exists. A refused create is left to the window's failure notice.
 */
export function NewDepartmentForm() {
  const [open, setOpen] = useState(false);
  const [name, setName] = useState("");
  const write = useWrite();

  async function create() {
    const outcome = await write.run(true, (api) => api.createDepartment(name.trim()), { notice: true });
    if (!outcome.done) return;
    setName("");
    setOpen(false);
  }

  if (!open) {
    return (
      <button type="button" className="btn-secondary btn-sm" onClick={() => setOpen(true)}>
        <Icon name="plus" size={13} /> New department
      </button>
    );
  }
  const empty = name.trim() === "";
  return (
    <form
      className="set-field-row"
      onSubmit={(event) => {
        event.preventDefault();
        if (!empty) void create();
      }}
    >
      <input className="set-search" aria-label="Department name" placeholder="Operations" autoFocus value={name} {...nameLimits} onChange={(event) => setName(event.target.value)} />
      <LengthCounter value={name} max={nameLimits.maxLength} />
      <button type="submit" className="btn-primary btn-sm" disabled={write.running !== null || empty}>
        Create
      </button>
      <button type="button" className="link-button" onClick={() => setOpen(false)}>
        Cancel
      </button>
    </form>
  );
}
