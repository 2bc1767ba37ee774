import { useLayoutEffect, useRef, useState } from "react";

/**
 * The rows of a read list less those decided in it: a decided row leaves at once, and the list read
 * again after the decision shows whatever the server holds, a row under the same id included (the
 * next step of a chain).
 */
export function useDecidedRows<Row extends { id: string }>(rows: readonly Row[] | undefined) {
  const [decided, setDecided] = useState<{ in: readonly Row[] | undefined; ids: readonly string[] }>({ in: undefined, ids: [] });
  const shownList = useRef(rows);
  useLayoutEffect(() => {
    shownList.current = rows;
  });
  const onDecided = (id: string) => {
    const list = shownList.current;
    setDecided((before) => ({ in: list, ids: before.in === list ? [...before.ids, id] : [id] }));
  };
  const shown = (rows ?? []).filter((row) => decided.in !== rows || !decided.ids.includes(row.id));
  return { shown, onDecided };
}
