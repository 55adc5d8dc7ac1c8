// Source of the empty targets of the layering check project.
