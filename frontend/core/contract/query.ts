// Query records travel as URL query parameters, one per field: a flag only
// when set, as the text `true`; a number as decimal text; an empty text not
// at all. This reads such parameters back into a query record.
import { z } from "zod";

function baseOf(field: z.ZodType): z.ZodType {
  if (field instanceof z.ZodOptional || field instanceof z.ZodNullable || field instanceof z.ZodDefault) {
    return baseOf(field.unwrap() as z.ZodType);
  }
  return field;
}

function readValue(field: z.ZodType, text: string): unknown {
  const base = baseOf(field);
  if (base instanceof z.ZodBoolean) return text === "true" ? true : undefined;
  if (base instanceof z.ZodNumber) return text.trim() === "" ? undefined : Number(text);
  return text === "" ? undefined : text;
}

/** Reads URL query parameters as the query record `schema` describes, with its checks and defaults. */
export function readQuery<Shape extends z.ZodRawShape>(schema: z.ZodObject<Shape>, params: URLSearchParams) {
  const record: Record<string, unknown> = {};
  for (const [key, field] of Object.entries(schema.shape)) {
    const text = params.get(key);
    const value = text === null ? undefined : readValue(field as z.ZodType, text);
    if (value !== undefined) record[key] = value;
  }
  return schema.safeParse(record);
}
