/** The empty space that stands for rows not drawn: an item of a list, a row of a table or a plain box. */
export function WindowSpacer({ height, as = "div", columns = 1 }: { height: number; as?: "li" | "tr" | "div"; columns?: number }) {
  if (height <= 0) return null;
  const style = { height, padding: 0, border: 0, margin: 0 };
  if (as === "tr")
    return (
      <tr aria-hidden className="window-spacer">
        <td colSpan={columns} style={style} />
      </tr>
    );
  const Tag = as;
  return <Tag aria-hidden className="window-spacer" style={style} />;
}
