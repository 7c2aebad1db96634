// The UI library's translation units live in this folder; this file keeps the target non-empty.
